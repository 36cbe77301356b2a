#include "FakeLauncher.h"

#include "TestFiles.h"

#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <sys/stat.h>

FakeLauncher::FakeLauncher()
{
    WriteFile(m_folder.At("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + m_folder.At("opened") + "'\n");
    chmod(m_folder.At("xdg-open").c_str(), 0755);
    wxGetEnv("PATH", &m_path);
    wxSetEnv("PATH", wxString::FromUTF8(m_folder.Path()) + ":" + m_path);
}

FakeLauncher::~FakeLauncher() { wxSetEnv("PATH", m_path); }

wxArrayString FakeLauncher::Opened() const
{
    return wxStringTokenize(wxString::FromUTF8(Contents(m_folder.At("opened"))), "\n");
}
