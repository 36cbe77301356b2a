#include "web/WebContext.h"

#include "web/CookieStorage.h"
#include "web/DownloadPrompt.h"
#include "web/SignalConnection.h"

#include <webkit2/webkit2.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <map>
#include <optional>

#include <unistd.h>

namespace {

// Beside the program in a build tree, else where it is installed beside the program's folder.
std::string WebExtensionDirectory()
{
    const wxString program = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString besideProgram = program + "/web-extensions";
    return (wxFileName::DirExists(besideProgram) ? besideProgram : program + "/" ORVANTE_WEB_EXTENSION_FROM_PROGRAM)
        .utf8_string();
}

// WebKit keeps cookies in memory unless told where to keep them: a login on either edition's
// host lasts from one run to the next, beside the rest of the sites' data.
void KeepCookies(WebKitWebsiteDataManager* data)
{
    // The folder WebKit keeps the sites' other data in when none is named.
    gchar* folder = g_build_filename(g_get_user_data_dir(), g_get_prgname(), nullptr);
    if (g_mkdir_with_parents(folder, 0700) == 0) {
        const std::string file = CookieDatabaseIn(folder);
        if (!file.empty())
            webkit_cookie_manager_set_persistent_storage(webkit_website_data_manager_get_cookie_manager(data),
                                                         file.c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    }
    g_free(folder);
}

constexpr unsigned long long kMostMemoryMiB = 2048;

// Each web process may take 2 GiB, or a quarter of the machine's memory where that is less: a page
// that takes more has its process ended, and its tab shows the notice of a lost page. Looked at
// every second, not every thirty seconds as by default, so that a page filling memory fast is
// stopped near the limit; below it, WebKit frees what it can as it always does.
unsigned long long WebProcessMemoryLimitMiB()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kMostMemoryMiB;
    const unsigned long long quarter =
        static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize) / 4 / (1024 * 1024);
    return std::min(kMostMemoryMiB, quarter);
}

WebKitWebContext* NewContext(WebKitWebsiteDataManager* sites)
{
    WebKitMemoryPressureSettings* memory = webkit_memory_pressure_settings_new();
    webkit_memory_pressure_settings_set_memory_limit(memory, static_cast<guint>(WebProcessMemoryLimitMiB()));
    webkit_memory_pressure_settings_set_kill_threshold(memory, 1.0);
    webkit_memory_pressure_settings_set_poll_interval(memory, 1.0);
    auto* context = WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "website-data-manager", sites,
                                                    "memory-pressure-settings", memory, nullptr));
    webkit_memory_pressure_settings_free(memory);
    return context;
}

// One context for each list of languages, for as long as the program runs.
struct LanguageContext {
    WebKitWebContext* context = nullptr;
    std::string acceptLanguage;                 // what its web process extension sends
    std::optional<CSignalConnection> starting;  // its web processes' start
};

void OnInitializeWebExtensions(WebKitWebContext* context, gpointer acceptLanguage)
{
    webkit_web_context_set_web_extensions_directory(context, WebExtensionDirectory().c_str());
    webkit_web_context_set_web_extensions_initialization_user_data(
        context, g_variant_new_string(static_cast<const std::string*>(acceptLanguage)->c_str()));
}

// wx gives WebKit's default context a web process extension of its own, with initialization
// data of its own, and a context has one of each: the language contexts are others, with the
// default one's data.
void Make(LanguageContext& made, const PageLanguages& languages)
{
    WebKitWebsiteDataManager* sites = webkit_web_context_get_website_data_manager(webkit_web_context_get_default());
    static const bool kept = (KeepCookies(sites), true);
    (void)kept;
    made.context = languages.empty() ? webkit_web_context_get_default() : NewContext(sites);
    webkit_web_context_set_sandbox_enabled(made.context, TRUE);
    AskBeforeEveryDownload(made.context);
    if (languages.empty())
        return;
    // WebKit keeps one list for all contexts, which a web process takes as it starts: this
    // context's first one starts with this context's.
    std::vector<const char*> tags;
    for (const std::string& tag : languages)
        tags.push_back(tag.c_str());
    tags.push_back(nullptr);
    webkit_web_context_set_preferred_languages(made.context, tags.data());
    webkit_web_context_add_path_to_sandbox(made.context, WebExtensionDirectory().c_str(), TRUE);
    made.acceptLanguage = AcceptLanguageOf(languages);
    made.starting.emplace(made.context, "initialize-web-extensions", G_CALLBACK(OnInitializeWebExtensions),
                          &made.acceptLanguage);
}

// A service or shared worker runs outside every page: neither the user script below nor the web
// process extension reaches it, and what it fetches itself carries WebKit's one list of languages,
// the edition's whose context was made last. That list goes to every network process, each data
// manager's own too, so no context can keep one of its own: the editions' pages run no such
// worker, and every request is a page's.
void RunNoWorkerOutsideThePage(WebKitSettings* settings)
{
    WebKitFeatureList* features = webkit_settings_get_all_features();
    for (gsize i = 0; i < webkit_feature_list_get_length(features); ++i) {
        WebKitFeature* feature = webkit_feature_list_get(features, i);
        const std::string name = webkit_feature_get_identifier(feature);
        if (name == "ServiceWorkers" || name == "SharedWorker")
            webkit_settings_set_feature_enabled(settings, feature, FALSE);
    }
    webkit_feature_list_unref(features);
}

}  // namespace

WebKitWebContext* WebContextFor(const PageLanguages& languages)
{
    static std::map<PageLanguages, LanguageContext> contexts;
    auto [entry, added] = contexts.try_emplace(languages);
    if (added)
        Make(entry->second, languages);
    return entry->second.context;
}

void TellScriptsTheLanguages(WebKitWebView* view, const PageLanguages& languages)
{
    if (languages.empty())
        return;
    RunNoWorkerOutsideThePage(webkit_web_view_get_settings(view));
    // Defined before any script of the page runs, on the prototype, where the engine's own are.
    std::string list;
    for (const std::string& tag : languages)
        list += (list.empty() ? "'" : ",'") + tag + "'";
    const std::string source = "(() => { const languages = Object.freeze([" + list +
                               "]);"
                               " Object.defineProperty(Navigator.prototype, 'language', "
                               "{get() { return languages[0]; }, configurable: true, enumerable: true});"
                               " Object.defineProperty(Navigator.prototype, 'languages', "
                               "{get() { return languages; }, configurable: true, enumerable: true}); })();";
    WebKitUserScript* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
}

std::string AcceptLanguageOf(const PageLanguages& languages)
{
    std::string header;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        header += (i == 0 ? "" : ",") + languages[i];
        if (i > 0)
            header += ";q=0." + std::to_string(10 - std::min<std::size_t>(i, 9));
    }
    return header;
}
