#include "web/ErrorPage.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <webkit2/webkit2.h>

#include <optional>

namespace {

// The string resource with the page's headline, a line feed and its sentence.
int TextOf(LoadFailure failure)
{
    switch (failure) {
    case LoadFailure::UntrustedCertificate: return IDS_ERROR_CERTIFICATE;
    case LoadFailure::Unreachable: return IDS_ERROR_UNREACHABLE;
    case LoadFailure::ConnectionBroken: return IDS_ERROR_CONNECTION_BROKEN;
    case LoadFailure::NoAnswer: return IDS_ERROR_NO_ANSWER;
    default: return IDS_ERROR_OTHER;
    }
}

// The address is the page's text, not ours: it goes in as text, never as markup.
std::string EscapeHtml(const std::string& text)
{
    gchar* escaped = g_markup_escape_text(text.c_str(), -1);
    const std::string result = escaped;
    g_free(escaped);
    return result;
}

// The failures WebKit reports that no user should see are left to whoever handles them after
// us, and in the end to WebKit, which shows nothing for them either: a load that gave way to
// another or was stopped, a response that became a download or a navigation that was ignored,
// an address of another program.
std::optional<LoadFailure> FailureOf(const GError* error)
{
    if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) ||
        g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI) ||
        error->domain == WEBKIT_PLUGIN_ERROR)
        return std::nullopt;
    // A connection that ends before the answer does: the TLS layer's own error once part of one
    // had come (or the socket's, on a reset), or an answer that made no sense.
    if (g_error_matches(error, G_TLS_ERROR, G_TLS_ERROR_MISC) || g_error_matches(error, G_TLS_ERROR, G_TLS_ERROR_EOF) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_CLOSED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_BROKEN_PIPE))
        return LoadFailure::ConnectionBroken;
    // libsoup 3 passes on what the resolver and the socket said.
    if (error->domain == G_RESOLVER_ERROR || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CONNECTION_REFUSED) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_HOST_UNREACHABLE) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NETWORK_UNREACHABLE) ||
        g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PROXY_FAILED))
        return LoadFailure::Unreachable;
#ifdef SOUP_HTTP_ERROR
    // libsoup 2 reports transport failures as statuses of its own.
    if (error->domain == SOUP_HTTP_ERROR) {
        switch (error->code) {
        case SOUP_STATUS_CANT_RESOLVE:
        case SOUP_STATUS_CANT_RESOLVE_PROXY:
        case SOUP_STATUS_CANT_CONNECT:
        case SOUP_STATUS_CANT_CONNECT_PROXY: return LoadFailure::Unreachable;
        case SOUP_STATUS_IO_ERROR:
        case SOUP_STATUS_MALFORMED: return LoadFailure::ConnectionBroken;
        default: return LoadFailure::Other;
        }
    }
#else
    if (error->domain == SOUP_SESSION_ERROR &&
        (error->code == SOUP_SESSION_ERROR_PARSING || error->code == SOUP_SESSION_ERROR_ENCODING))
        return LoadFailure::ConnectionBroken;
#endif
    return LoadFailure::Other;
}

// WebKit 2.54 refuses a server's redirect to a file of this machine's as a restricted port, though
// the address asked for names none; the tab stays on its page, as for an address no tab shows.
bool IsRefusedRedirect(const char* uri, const GError* error)
{
    if (!g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_USE_RESTRICTED_PORT) || uri == nullptr)
        return false;
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
    const bool portOfItsOwn = parsed == nullptr || g_uri_get_port(parsed) != -1;
    if (parsed != nullptr)
        g_uri_unref(parsed);
    return !portOfItsOwn;
}

// The address a view's page was last asked to load once more, until an error page is shown.
GQuark AskedAgain() { return g_quark_from_static_string("orvante-asked-again"); }
// The address whose load was given up for want of an answer; its cancelling is no failure.
GQuark GivenUp() { return g_quark_from_static_string("orvante-given-up"); }
// The GLib source that gives the load under way up, while it waits for its answer.
GQuark Waiting() { return g_quark_from_static_string("orvante-waiting-for-answer"); }
// Whether the error page was asked for (1) or has committed (2), until another page commits.
GQuark Shown() { return g_quark_from_static_string("orvante-error-page"); }

// The page commits at the failing address, as WebKit's own does, so that the one commit is
// reported, and mirrored, as before.
void Show(WebKitWebView* view, LoadFailure failure, const char* uri)
{
    g_object_set_qdata(G_OBJECT(view), AskedAgain(), nullptr);
    g_object_set_qdata(G_OBJECT(view), Shown(), GINT_TO_POINTER(1));
    webkit_web_view_load_alternate_html(view, ErrorPageHtml(failure, uri).c_str(), uri, nullptr);
}

// libsoup 3 drops a load that waits for the connection WebKit began to open ahead of it when
// that connection fails (an untrusted certificate, a refused connection), and says only
// G_IO_ERROR_CANCELLED. Only a load the program asks for is given such a connection, so the
// page that stays asks once more, from a script world of the program's, out of the page's
// reach: that load opens its own connection and reports why it failed. True when asked.
bool AskAgainFromThePage(WebKitWebView* view, const char* uri)
{
    if (g_strcmp0(static_cast<const char*>(g_object_get_qdata(G_OBJECT(view), AskedAgain())), uri) == 0)
        return false;
    g_object_set_qdata_full(G_OBJECT(view), AskedAgain(), g_strdup(uri), g_free);
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "address", "s", uri);
    webkit_web_view_call_async_javascript_function(view, "location.assign(address)", -1, g_variant_dict_end(&arguments),
                                                   "orvante", nullptr, nullptr, nullptr, nullptr);
    return true;
}

void StopWaiting(WebKitWebView* view)
{
    if (const guint source = GPOINTER_TO_UINT(g_object_steal_qdata(G_OBJECT(view), Waiting())))
        g_source_remove(source);
}

// A server that takes the connection and never answers would hold the tab blank for as long as
// the connection lasts.
void WaitForAnswer(WebKitWebView* view)
{
    StopWaiting(view);
    const guint source = g_timeout_add_seconds(
        kNoAnswerSeconds,
        [](gpointer data) -> gboolean {
            auto* waiting = static_cast<WebKitWebView*>(data);
            g_object_steal_qdata(G_OBJECT(waiting), Waiting());
            const char* uri = webkit_web_view_get_uri(waiting);
            if (uri != nullptr) {
                g_object_set_qdata_full(G_OBJECT(waiting), GivenUp(), g_strdup(uri), g_free);
                Show(waiting, LoadFailure::NoAnswer, uri);
            }
            return G_SOURCE_REMOVE;
        },
        view);
    g_object_set_qdata_full(G_OBJECT(view), Waiting(), GUINT_TO_POINTER(source),
                            [](gpointer id) { g_source_remove(GPOINTER_TO_UINT(id)); });
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer)
{
    if (event == WEBKIT_LOAD_STARTED) {
        WaitForAnswer(view);
        return;
    }
    if (event == WEBKIT_LOAD_COMMITTED) {
        const int shown = GPOINTER_TO_INT(g_object_get_qdata(G_OBJECT(view), Shown()));
        g_object_set_qdata(G_OBJECT(view), Shown(), shown == 1 ? GINT_TO_POINTER(2) : nullptr);
    }
    if (event == WEBKIT_LOAD_COMMITTED || event == WEBKIT_LOAD_FINISHED)
        StopWaiting(view);
}

gboolean OnLoadFailed(WebKitWebView* view, WebKitLoadEvent, gchar* uri, GError* error, gpointer)
{
    if (IsRefusedRedirect(uri, error))
        return TRUE;
    StopWaiting(view);
    if (g_strcmp0(static_cast<const char*>(g_object_get_qdata(G_OBJECT(view), GivenUp())), uri) == 0) {
        g_object_set_qdata(G_OBJECT(view), GivenUp(), nullptr);
        return TRUE;  // cancelled by the error page that took its place
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        if (!AskAgainFromThePage(view, uri))
            Show(view, LoadFailure::Unreachable, uri);
        return TRUE;
    }
    const std::optional<LoadFailure> failure = FailureOf(error);
    if (!failure)
        return FALSE;
    Show(view, *failure, uri);
    return TRUE;
}

// Answered here, the failure is not reported again as a plain one. The page offers no way on.
gboolean OnLoadFailedWithTlsErrors(WebKitWebView* view, gchar* uri, GTlsCertificate*, GTlsCertificateFlags, gpointer)
{
    Show(view, LoadFailure::UntrustedCertificate, uri);
    return TRUE;
}

}  // namespace

std::string ErrorPageHtml(LoadFailure failure, const std::string& url)
{
    const wxString text = failure == LoadFailure::NoAnswer
                              ? wxString::Format(LoadResourceString(TextOf(failure)), kNoAnswerSeconds)
                              : LoadResourceString(TextOf(failure));
    const std::string headline = text.BeforeFirst('\n').utf8_string();
    std::string page = "<!DOCTYPE html><html lang=\"ko\"><head><meta charset=\"utf-8\"><title>";
    page += headline;
    page += "</title></head><body style=\"font-family:sans-serif;margin:48px;color:#222\"><h2 id=\"headline\">";
    page += headline;
    page += "</h2><p>";
    page += text.AfterFirst('\n').utf8_string();
    page += "</p><p id=\"address\" style=\"color:#666;word-break:break-all\">";
    page += EscapeHtml(url);
    page += "</p>";
    // The page itself is about:blank to WebKit, so reloading it would only reload that: trying
    // again goes to the address, read back as the text it is shown as.
    if (failure != LoadFailure::UntrustedCertificate)
        page += "<button id=\"retry\" "
                "onclick=\"location.replace(document.getElementById('address').textContent)\">" +
                LoadResourceString(IDS_ERROR_TRY_AGAIN).utf8_string() + "</button>";
    return page + "</body></html>";
}

bool IsShowingErrorPage(WebKitWebView* view) { return g_object_get_qdata(G_OBJECT(view), Shown()) != nullptr; }

void ShowKoreanErrorPages(WebKitWebView* view)
{
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), nullptr);
    // A server asking who the user is has answered; the user's answer may take its time.
    g_signal_connect(view, "authenticate",
                     G_CALLBACK(+[](WebKitWebView* asked, WebKitAuthenticationRequest*, gpointer) {
                         StopWaiting(asked);
                         return FALSE;
                     }),
                     nullptr);
    g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), nullptr);
    g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(OnLoadFailedWithTlsErrors), nullptr);
}
