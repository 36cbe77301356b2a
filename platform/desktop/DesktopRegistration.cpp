#include "desktop/DesktopRegistration.h"

#include "res/AppIdentity.h"
#include "res/EmbeddedFiles.h"
#include "res/ImageResource.h"
#include "res/Resource.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <string>

namespace {

wxString DataHome()
{
    wxString home;
    if (wxGetEnv("XDG_DATA_HOME", &home) && wxIsAbsolutePath(home))
        return home;
    return wxGetHomeDir() + "/.local/share";
}

// The entry is embedded under the same name it is written as.
std::string EntryName() { return std::string(kAppId) + ".desktop"; }

wxString EntryPath() { return DataHome() + "/applications/" + EntryName(); }

wxString IconPath(int size)
{
    return wxString::Format("%s/icons/hicolor/%dx%d/apps/%s.png", DataHome(), size, size, kAppId);
}

// The Exec key's quoting rules: the path in double quotes, with the reserved characters escaped.
wxString QuoteForExec(const wxString& path)
{
    wxString quoted;
    for (const wxUniChar c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    return "\"" + quoted + "\"";
}

bool WriteFile(const wxString& path, const void* data, std::size_t size)
{
    if (!wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
        return false;
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(data, size) == size && file.Close();
}

}  // namespace

bool RegisterDesktopEntry(const wxString& executable)
{
    const EmbeddedFile entry = FindEmbeddedFile(EntryName().c_str());
    wxString text;
    for (wxString line :
         wxStringTokenize(wxString::FromUTF8(reinterpret_cast<const char*>(entry.data), entry.size), "\n")) {
        if (line.StartsWith("Exec="))
            line = "Exec=" + QuoteForExec(executable) + " %f";
        text += line + "\n";
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    bool ok = !entry.IsEmpty() && WriteFile(EntryPath(), utf8.data(), utf8.length());
    const std::vector<EmbeddedFile> icons = FindIconResource(IDR_MAIN_FRAME);
    for (std::size_t i = 0; i < icons.size() && i < WXSIZEOF(kAppIconSizes); ++i)
        ok = WriteFile(IconPath(kAppIconSizes[i]), icons[i].data, icons[i].size) && ok;
    return ok;
}

bool UnregisterDesktopEntry()
{
    bool ok = !wxFileExists(EntryPath()) || wxRemoveFile(EntryPath());
    for (const int size : kAppIconSizes)
        ok = (!wxFileExists(IconPath(size)) || wxRemoveFile(IconPath(size))) && ok;
    return ok;
}
