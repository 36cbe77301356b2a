#include "desktop/KoreanLocale.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

#include <clocale>
#include <cstdlib>

void UseKoreanUserInterface()
{
    // gettext honours LANGUAGE only while the messages locale is not "C"; a UTF-8 locale of
    // some kind is enough, the Korean one being best. Child processes (WebKit's) inherit both,
    // so the environment names only a locale the C library has: GTK in each web process would
    // otherwise complain of it and fall back to "C".
    const char* messages = "ko_KR.UTF-8";
    if (std::setlocale(LC_MESSAGES, messages) == nullptr) {
        messages = "C.UTF-8";
        std::setlocale(LC_MESSAGES, messages);
    }
    setenv("LANGUAGE", "ko", 1);
    setenv("LC_MESSAGES", messages, 1);

    // The catalog lies in locale/ beside the executable in a build tree, or in share/locale
    // beside bin/ once installed.
    const wxFileName exe(wxStandardPaths::Get().GetExecutablePath());
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(exe.GetPath() + "/locale");
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(exe.GetPath() + "/../share/locale");
    auto* translations = new wxTranslations;
    translations->SetLanguage("ko");
    translations->AddCatalog("orvante-wx");
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
}
