#include "platform/ExternalBrowser.h"

#include <glib.h>
#include <wx/utils.h>

namespace {

// The address as GLib parses it, normalised, or empty when it is not openable.
wxString NormalisedOpenableUrl(const wxString& url)
{
    GError* error = nullptr;
    GUri* uri = g_uri_parse(url.utf8_str(), G_URI_FLAGS_ENCODED, &error);
    if (uri == nullptr) {
        g_clear_error(&error);
        return {};
    }
    const char* scheme = g_uri_get_scheme(uri);
    const char* host = g_uri_get_host(uri);
    wxString result;
    if ((g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0) &&
        host != nullptr && *host != '\0') {
        gchar* text = g_uri_to_string(uri);
        result = wxString::FromUTF8(text);
        g_free(text);
    }
    g_uri_unref(uri);
    return result;
}

}  // namespace

bool OpenInExternalBrowser(const wxString& url)
{
    const wxString openable = NormalisedOpenableUrl(url);
    if (openable.empty())
        return false;
    // An argument vector, not a command line: nothing in the address can reach a shell.
    const wxScopedCharBuffer address = openable.utf8_str();
    const char* argv[] = {"xdg-open", address.data(), nullptr};
    return wxExecute(argv, wxEXEC_ASYNC | wxEXEC_HIDE_CONSOLE) != 0;
}
