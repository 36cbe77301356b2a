/*
 * Installs, removes and reads the application's desktop entry for the current user. The entry and
 * icons come from embedded files; registering rewrites the Exec lines and writes everything below
 * DataHome. Removal builds the same paths again, so it finds the files only while XDG_DATA_HOME is
 * unchanged. DesktopEntryName reads the embedded entry, not the installed one, and so works before
 * registration.
 */
#include "desktop/DesktopRegistration.h"

#include "res/AppIdentity.h"
#include "res/EmbeddedFiles.h"
#include "res/ImageResource.h"
#include "res/Resource.h"

#include <glib.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <string>

namespace {

wxString DataHome()
{
    // A relative XDG_DATA_HOME is ignored, as the base directory specification asks.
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
        // The file format first reads two backslashes as one, and that one then escapes the
        // character inside the quotes: "$" is written as two backslashes and "$". A percent sign
        // is doubled because a single one starts a field code such as %f.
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
    // Close counts too, since buffered bytes may fail to reach the disk only then.
    return file.IsOpened() && file.Write(data, size) == size && file.Close();
}

}  // namespace

bool RegisterDesktopEntry(const wxString& executable)
{
    const EmbeddedFile entry = FindEmbeddedFile(EntryName().c_str());
    wxString text;
    // With a whitespace delimiter the tokenizer skips empty tokens, so blank lines of the entry
    // are dropped.
    for (wxString line :
         wxStringTokenize(wxString::FromUTF8(reinterpret_cast<const char*>(entry.data), entry.size), "\n")) {
        if (line.StartsWith("Exec="))
            line = "Exec=" + QuoteForExec(executable) + " %f";
        text += line + "\n";
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    bool ok = !entry.IsEmpty() && WriteFile(EntryPath(), utf8.data(), utf8.length());
    const std::vector<EmbeddedFile> icons = FindIconResource(IDR_MAIN_FRAME);
    // Icons and sizes are paired by index, so both must keep the same order. WriteFile stands
    // before "&& ok" so that one failure does not keep the remaining icons from being written.
    for (std::size_t i = 0; i < icons.size() && i < WXSIZEOF(kAppIconSizes); ++i)
        ok = WriteFile(IconPath(kAppIconSizes[i]), icons[i].data, icons[i].size) && ok;
    return ok;
}

bool UnregisterDesktopEntry()
{
    // A file that is already gone counts as removed, so a repeated call succeeds.
    bool ok = !wxFileExists(EntryPath()) || wxRemoveFile(EntryPath());
    for (const int size : kAppIconSizes)
        ok = (!wxFileExists(IconPath(size)) || wxRemoveFile(IconPath(size))) && ok;
    return ok;
}

wxString DesktopEntryName()
{
    const EmbeddedFile entry = FindEmbeddedFile(EntryName().c_str());
    GKeyFile* file = g_key_file_new();
    wxString name;
    // The language is GLib's pick from the environment, as the desktop's own.
    if (g_key_file_load_from_data(file, reinterpret_cast<const char*>(entry.data), entry.size, G_KEY_FILE_NONE,
                                  nullptr)) {
        // Without a matching translation GLib returns the plain Name; it returns null when the key
        // is absent.
        gchar* localized =
            g_key_file_get_locale_string(file, G_KEY_FILE_DESKTOP_GROUP, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr);
        name = wxString::FromUTF8(localized != nullptr ? localized : "");
        g_free(localized);
    }
    g_key_file_free(file);
    return name;
}
