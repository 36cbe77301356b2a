#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

/// A stand-in for the desktop's launcher (xdg-open), first on PATH while it exists: it records
/// each address it is given.
class FakeLauncher {
public:
    FakeLauncher();
    ~FakeLauncher();

    /// The addresses handed over so far, in order.
    wxArrayString Opened() const;

private:
    wxString m_folder, m_record, m_path;
};
