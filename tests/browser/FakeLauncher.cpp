#include "FakeLauncher.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cstdlib>

FakeLauncher::FakeLauncher()
{
    char folder[] = "/tmp/orvante-launcher-XXXXXX";
    m_folder = wxString::FromUTF8(mkdtemp(folder));
    m_record = m_folder + "/opened";
    wxFFile script(m_folder + "/xdg-open", "w");
    script.Write("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + m_record + "'\n");
    script.Close();
    wxExecute(wxString::Format("chmod +x %s/xdg-open", m_folder), wxEXEC_SYNC);
    wxGetEnv("PATH", &m_path);
    wxSetEnv("PATH", m_folder + ":" + m_path);
}

FakeLauncher::~FakeLauncher()
{
    wxSetEnv("PATH", m_path);
    wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
}

wxArrayString FakeLauncher::Opened() const
{
    wxString content;
    if (wxFileExists(m_record))
        wxFFile(m_record).ReadAll(&content);
    return wxStringTokenize(content, "\n");
}
