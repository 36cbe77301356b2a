#pragma once

#include <wx/convauto.h>
#include <wx/fileconf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

/// The user's profile: a settings file read once at the start and written back at the end.
/// A profile that cannot be taken as it is (one that may not be read, a folder or anything
/// else that is no file, a file larger than kMaxSize) is left alone: the run starts on
/// defaults, says why on standard error and never writes it. Entries that cannot be read give
/// way to defaults while the rest is kept. Another instance may have written the profile
/// meanwhile; its recent files are merged into this one's on writing.
class CProfile {
public:
    /// The largest profile read; the program's own stay far below it.
    static constexpr std::size_t kMaxSize = 1024 * 1024;
    /// Length of the recent-file list.
    static constexpr std::size_t kRecentFileCount = 4;

    /// The profile of application `app` of `vendor` in the user's XDG configuration folder.
    static std::string DefaultPath(const wxString& vendor, const wxString& app);

    /// Reads the profile at `path`, which need not exist.
    explicit CProfile(std::string path);

    /// The settings as read, for wxConfigBase::Set; they reach the file only through Save.
    wxFileConfig& Settings() { return *m_settings; }

    /// The recent files as read, most recent first; empty entries and repeats are dropped.
    const std::vector<wxString>& GetRecentFiles() const { return m_readRecentFiles; }
    /// This run's recent files, most recent first, to be written by Save.
    void SetRecentFiles(const std::vector<wxString>& files) { m_recentFiles = files; }

    /// The number of pages print preview shows; 0, the default, when unset or unreadable.
    long GetPreviewPages() const;
    /// Kept for Save; 0 leaves the profile's entry as it is.
    void SetPreviewPages(long pages);

    /// Whether the editions' pages scroll together; true, the default, when unset or unreadable.
    bool GetScrollTogether() const;
    /// Kept for Save.
    void SetScrollTogether(bool together);

    /// Writes the settings back where they differ from the file, through a symbolic link and
    /// keeping the file's mode and owner; false, after saying why on standard error, when the
    /// file could not be written. A profile left alone is not written.
    bool Save();

    /// The recent files to write: those this run added or moved up (the part of `own` before
    /// what it kept of `read`), then the list another instance left on disk, then the rest of
    /// this run's, without repeats and at most kRecentFileCount of them.
    static std::vector<wxString> MergeRecentFiles(const std::vector<wxString>& read, const std::vector<wxString>& own,
                                                  const std::vector<wxString>& onDisk);

private:
    std::string m_path;
    wxConvAuto m_conv;
    std::unique_ptr<wxFileConfig> m_settings;
    std::vector<wxString> m_readRecentFiles;
    std::vector<wxString> m_recentFiles;
    bool m_leftAlone = false;
};
