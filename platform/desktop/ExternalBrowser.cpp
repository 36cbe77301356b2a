#include "desktop/ExternalBrowser.h"

#include <glib.h>
#include <wx/utils.h>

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

// An argument vector, not a command line: nothing in the address can reach a shell.
bool LaunchXdgOpen(const wxString& url)
{
    if (url.empty())
        return false;
    const wxScopedCharBuffer address = url.utf8_str();
    const char* argv[] = {"xdg-open", address.data(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE) != 0;
}

}  // namespace

bool OpenInExternalBrowser(const wxString& url)
{
    return LaunchXdgOpen(NormalisedUrl(url, [](GUri* uri) {
        const char* host = g_uri_get_host(uri);
        return IsHttp(g_uri_get_scheme(uri)) && host != nullptr && *host != '\0';
    }));
}

bool OpenWithDesktopHandler(const wxString& url)
{
    return LaunchXdgOpen(NormalisedUrl(url, [](GUri* uri) { return !IsShownInTab(g_uri_get_scheme(uri)); }));
}

bool IsWebScheme(const wxString& url)
{
    gchar* scheme = g_uri_parse_scheme(url.utf8_str());
    const bool web = scheme == nullptr || IsShownInTab(scheme);
    g_free(scheme);
    return web;
}
