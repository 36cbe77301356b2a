#include "desktop/Profile.h"

#include "desktop/FileReplacement.h"
#include "desktop/RegularFile.h"
#include "desktop/StandardError.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "res/StringTable.h"

#include <glib.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kRecentFileKey[] = "/Recent File List/File";
constexpr char kPreviewPages[] = "/Settings/PreviewPages";
constexpr char kScrollTogether[] = "/Settings/ScrollTogether";

wxString TooLarge(unsigned long long size)
{
    return wxString::Format(FindResourceString(IDS_PROFILE_TOO_LARGE), size,
                            static_cast<unsigned long long>(CProfile::kMaxSize));
}

// At most one byte beyond the bound: the file may have grown since it was measured.
wxString ReadBounded(int fd, std::string& bytes)
{
    bytes.assign(CProfile::kMaxSize + 1, '\0');
    std::size_t length = 0;
    while (length < bytes.size()) {
        const ssize_t n = read(fd, &bytes[length], bytes.size() - length);
        if (n > 0)
            length += static_cast<std::size_t>(n);
        else if (n == 0)
            break;
        else if (errno != EINTR)
            return SystemErrorText(errno);
    }
    bytes.resize(length);
    return length > CProfile::kMaxSize ? TooLarge(length) : wxString();
}

// Why the file at `path` is not to be taken as a profile; empty when it is, or when there is
// none. Its contents go to `bytes` when asked for.
wxString ReasonToLeaveAlone(const std::string& path, std::string* bytes)
{
    const CRegularFile file(path);
    if (file.IsMissing())
        return wxString();
    if (!file.Reason().empty())
        return file.Reason();
    if (file.Size() > CProfile::kMaxSize)
        return TooLarge(file.Size());
    return bytes != nullptr ? ReadBounded(file.Descriptor(), *bytes) : wxString();
}

// The settings of a profile file, read by wx from the file itself, so that lines holding any
// bytes at all are kept as they were and wx's messages about lines it cannot read name the
// file. CProfile::Save alone writes them, never wx.
class CProfileSettings : public wxFileConfig {
public:
    explicit CProfileSettings(const std::string& path)
        : wxFileConfig(wxString(), wxString(), wxString(path.c_str(), *wxConvFileName), wxString(),
                       wxCONFIG_USE_LOCAL_FILE)
    {
        DisableAutoSave();
    }
    bool Flush(bool) override { return true; }
};

void Report(const std::string& path, const wxString& reason, int consequence)
{
    gchar* name = g_filename_display_name(path.c_str());
    WriteStandardError(wxString::Format("ORVANTE: %s: %s; %s", wxString::FromUTF8(name), reason,
                                        wxString(FindResourceString(consequence))));
    g_free(name);
}

bool Contains(const std::vector<wxString>& files, const wxString& file)
{
    return std::find(files.begin(), files.end(), file) != files.end();
}

// How many of the first files of `own` this run added or moved up. Each addition goes to the
// front and pushes the rest back, so the list is the additions, then what was read and not added
// again, in the order read; the fewest additions that give that shape are taken.
std::size_t AddedCount(const std::vector<wxString>& read, const std::vector<wxString>& own)
{
    for (std::size_t added = 0; added < own.size(); ++added) {
        const std::vector<wxString> head(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(added));
        std::vector<wxString> kept;
        for (const wxString& file : read)
            if (!Contains(head, file))
                kept.push_back(file);
        std::size_t i = added;
        while (i < own.size() && i - added < kept.size() && own[i] == kept[i - added])
            ++i;
        if (i == own.size())
            return added;
    }
    return own.size();
}

void AddOnce(std::vector<wxString>& files, const wxString& file)
{
    if (!file.empty() && !Contains(files, file))
        files.push_back(file);
}

std::vector<wxString> RecentFilesIn(const wxConfigBase& settings)
{
    std::vector<wxString> files;
    for (std::size_t i = 1; i <= CProfile::kRecentFileCount; ++i)
        AddOnce(files, settings.Read(wxString::Format("%s%zu", kRecentFileKey, i), wxString()));
    return files;
}

// The recent files another instance left in the file. What is wrong with the rest of it was
// said when a run read it.
std::vector<wxString> RecentFilesOnDisk(const std::string& bytes)
{
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    wxFileConfig settings(stream);
    settings.SetExpandEnvVars(false);
    return RecentFilesIn(settings);
}

void WriteRecentFiles(wxConfigBase& settings, const std::vector<wxString>& files)
{
    for (std::size_t i = 0; i < CProfile::kRecentFileCount; ++i) {
        const wxString key = wxString::Format("%s%zu", kRecentFileKey, i + 1);
        if (i < files.size())
            settings.Write(key, files[i]);
        else
            settings.DeleteEntry(key, false);
    }
}

std::string Serialise(wxFileConfig& settings, const wxMBConv& conv)
{
    wxMemoryOutputStream out;
    settings.Save(out, conv);
    std::string bytes(static_cast<std::size_t>(out.GetLength()), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

std::string CProfile::DefaultPath(const wxString& vendor, const wxString& app)
{
    return std::string(g_get_user_config_dir()) + "/" + static_cast<const char*>(vendor.fn_str()) + "/" +
           static_cast<const char*>(app.fn_str()) + ".conf";
}

CProfile::CProfile(std::string path) : m_path(std::move(path))
{
    std::string bytes;
    const wxString reason = ReasonToLeaveAlone(m_path, &bytes);
    // Saving over it at the end would lose what the user keeps there.
    m_leftAlone = !reason.empty();
    if (m_leftAlone) {
        Report(m_path, reason, IDS_PROFILE_NOT_READ);
        wxMemoryInputStream nothing(nullptr, 0);
        m_settings = std::make_unique<wxFileConfig>(nothing);
    } else {
        m_settings = std::make_unique<CProfileSettings>(m_path);
    }
    // Converted as wx converts the file, so that the conversion writing it back uses the
    // encoding wx found: a profile that is not UTF-8 keeps its bytes.
    wxString(bytes.data(), m_conv, bytes.size());
    // File names may hold a "$" of their own.
    m_settings->SetExpandEnvVars(false);
    m_readRecentFiles = RecentFilesIn(*m_settings);
    m_recentFiles = m_readRecentFiles;
}

bool CProfile::Save()
{
    if (m_leftAlone)
        return true;
    // Read again: another instance may have ended since this one started.
    std::string onDisk;
    const wxString reason = ReasonToLeaveAlone(m_path, &onDisk);
    if (!reason.empty()) {
        Report(m_path, reason, IDS_PROFILE_NOT_WRITTEN);
        return false;
    }
    WriteRecentFiles(*m_settings, MergeRecentFiles(m_readRecentFiles, m_recentFiles, RecentFilesOnDisk(onDisk)));
    const std::string bytes = Serialise(*m_settings, m_conv);
    if (bytes == onDisk)
        return true;
    gchar* folder = g_path_get_dirname(m_path.c_str());
    g_mkdir_with_parents(folder, 0777);
    g_free(folder);
    const int error = CFileReplacement(m_path).Write(bytes);
    if (error != 0) {
        Report(m_path, SystemErrorText(error), IDS_PROFILE_SAVE_FAILED);
        return false;
    }
    return true;
}

std::vector<wxString> CProfile::MergeRecentFiles(const std::vector<wxString>& read, const std::vector<wxString>& own,
                                                 const std::vector<wxString>& onDisk)
{
    const std::size_t added = AddedCount(read, own);
    std::vector<wxString> merged;
    for (std::size_t i = 0; i < added; ++i)
        AddOnce(merged, own[i]);
    for (const wxString& file : onDisk)
        AddOnce(merged, file);
    for (std::size_t i = added; i < own.size(); ++i)
        AddOnce(merged, own[i]);
    if (merged.size() > kRecentFileCount)
        merged.resize(kRecentFileCount);
    return merged;
}

long CProfile::GetPreviewPages() const { return m_settings->ReadLong(kPreviewPages, 0); }

bool CProfile::GetScrollTogether() const { return m_settings->ReadBool(kScrollTogether, true); }

void CProfile::SetScrollTogether(bool together)
{
    if (together != GetScrollTogether())
        m_settings->Write(kScrollTogether, together);
}

void CProfile::SetPreviewPages(long pages)
{
    if (pages != 0)
        m_settings->Write(kPreviewPages, pages);
}
