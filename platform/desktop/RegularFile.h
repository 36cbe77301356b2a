#pragma once

#include <wx/string.h>

#include <string>

/// A file opened for reading only if it is a regular one, which is what the program reads: a
/// named pipe or a device in its place is found out, not waited on, and a folder is refused as
/// such. Closed when this goes.
class CRegularFile {
public:
    explicit CRegularFile(const std::string& path);
    ~CRegularFile();
    CRegularFile(const CRegularFile&) = delete;
    CRegularFile& operator=(const CRegularFile&) = delete;

    /// The open file, or -1 when it was not opened.
    int Descriptor() const { return m_fd; }
    /// Whether nothing at all is at the path.
    bool IsMissing() const { return m_missing; }
    /// Why the file was not opened, for the user; empty when it was.
    const wxString& Reason() const { return m_reason; }
    /// The file's size when it was opened.
    unsigned long long Size() const { return m_size; }

private:
    int m_fd = -1;
    bool m_missing = false;
    wxString m_reason;
    unsigned long long m_size = 0;
};
