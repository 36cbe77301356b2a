#include "desktop/ExternalBrowser.h"

#include <glib.h>

#include <memory>

namespace {

bool IsHttp(const char* scheme)
{
    return g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
}

bool IsShownInTab(const char* scheme)
{
    for (const char* web : {"http", "https", "file", "data", "blob", "about", "javascript"})
        if (g_ascii_strcasecmp(scheme, web) == 0)
            return true;
    return false;
}

// The address as GLib parses it, normalised, or empty when `accept` refuses it.
wxString NormalisedUrl(const wxString& url, bool (*accept)(GUri*))
{
    GError* error = nullptr;
    GUri* uri = g_uri_parse(url.utf8_str(), G_URI_FLAGS_ENCODED, &error);
    if (uri == nullptr) {
        g_clear_error(&error);
        return {};
    }
    wxString result;
    if (accept(uri)) {
        gchar* text = g_uri_to_string(uri);
        result = wxString::FromUTF8(text);
        g_free(text);
    }
    g_uri_unref(uri);
    return result;
}

struct Launch {
    wxString url;
    NotOpenedHandler notOpened;
};

// xdg-open ends with a status other than 0 when it found nothing to open the address with, or
// what it started could not open it.
void OnLauncherEnded(GPid pid, gint status, gpointer data)
{
    const std::unique_ptr<Launch> launch(static_cast<Launch*>(data));
    g_spawn_close_pid(pid);
    if (!g_spawn_check_wait_status(status, nullptr))
        launch->notOpened(launch->url);
}

// An argument vector, not a command line: nothing in the address can reach a shell.
bool LaunchXdgOpen(const wxString& url, const NotOpenedHandler& notOpened)
{
    if (url.empty())
        return false;
    wxScopedCharBuffer address = url.utf8_str();
    char launcher[] = "xdg-open";
    char* argv[] = {launcher, address.data(), nullptr};
    GPid pid = 0;
    if (!g_spawn_async(nullptr, argv, nullptr,
                       static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr, nullptr,
                       &pid, nullptr))
        notOpened(url);
    else
        g_child_watch_add(pid, OnLauncherEnded, new Launch{url, notOpened});
    return true;
}

}  // namespace

bool OpenInExternalBrowser(const wxString& url, const NotOpenedHandler& notOpened)
{
    const auto accept = [](GUri* uri) {
        const char* host = g_uri_get_host(uri);
        return IsHttp(g_uri_get_scheme(uri)) && host != nullptr && *host != '\0';
    };
    return LaunchXdgOpen(NormalisedUrl(url, accept), notOpened);
}

bool OpenWithDesktopHandler(const wxString& url, const NotOpenedHandler& notOpened)
{
    const auto accept = [](GUri* uri) { return !IsShownInTab(g_uri_get_scheme(uri)); };
    return LaunchXdgOpen(NormalisedUrl(url, accept), notOpened);
}

bool IsWebScheme(const wxString& url)
{
    gchar* scheme = g_uri_parse_scheme(url.utf8_str());
    const bool web = scheme == nullptr || IsShownInTab(scheme);
    g_free(scheme);
    return web;
}
