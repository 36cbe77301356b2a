#include "web/ErrorPages.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"
#include "web/ProgramPage.h"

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

// The failures WebKit reports that no user should see are left to WebKit, which shows nothing
// for them either: a load that gave way to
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

}  // namespace

CErrorPages::~CErrorPages() { StopWaiting(); }

void CErrorPages::OnCommitted()
{
    m_shown = m_shown == Shown::Asked ? Shown::Committed : Shown::No;
    StopWaiting();
}

bool CErrorPages::OnLoadFailed(const char* uri, const GError* error)
{
    if (IsRefusedRedirect(uri, error))
        return true;
    StopWaiting();
    if (uri != nullptr && !m_givenUp.empty() && m_givenUp == uri) {
        m_givenUp.clear();
        return true;  // cancelled by the error page that took its place
    }
    if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
        if (!AskAgainFromThePage(uri))
            Show(LoadFailure::Unreachable, uri);
        return true;
    }
    const std::optional<LoadFailure> failure = FailureOf(error);
    if (!failure)
        return false;
    Show(*failure, uri);
    return true;
}

void CErrorPages::OnUntrustedCertificate(const char* uri) { Show(LoadFailure::UntrustedCertificate, uri); }

// The page commits at the failing address, as WebKit's own does, so that the one commit is
// reported, and mirrored, as before.
void CErrorPages::Show(LoadFailure failure, const char* uri)
{
    m_askedAgain.clear();
    m_shown = Shown::Asked;
    webkit_web_view_load_alternate_html(m_view, ErrorPageHtml(failure, uri).c_str(), uri, nullptr);
}

// libsoup 3 drops a load that waits for the connection WebKit began to open ahead of it when
// that connection fails (an untrusted certificate, a refused connection), and says only
// G_IO_ERROR_CANCELLED. Only a load the program asks for is given such a connection, so the
// page that stays asks once more, from a script world of the program's, out of the page's
// reach: that load opens its own connection and reports why it failed. True when asked.
bool CErrorPages::AskAgainFromThePage(const char* uri)
{
    if (m_askedAgain == uri)
        return false;
    m_askedAgain = uri;
    GVariantDict arguments;
    g_variant_dict_init(&arguments, nullptr);
    g_variant_dict_insert(&arguments, "address", "s", uri);
    webkit_web_view_call_async_javascript_function(m_view, "location.assign(address)", -1,
                                                   g_variant_dict_end(&arguments), "orvante", nullptr, nullptr, nullptr,
                                                   nullptr);
    return true;
}

// A server that takes the connection and never answers would hold the tab blank for as long as
// the connection lasts.
void CErrorPages::WaitForAnswer()
{
    StopWaiting();
    m_waiting = g_timeout_add_seconds(
        kNoAnswerSeconds,
        [](gpointer data) -> gboolean {
            auto* pages = static_cast<CErrorPages*>(data);
            pages->m_waiting = 0;
            if (const char* uri = webkit_web_view_get_uri(pages->m_view)) {
                pages->m_givenUp = uri;
                pages->Show(LoadFailure::NoAnswer, uri);
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

void CErrorPages::StopWaiting()
{
    if (m_waiting != 0)
        g_source_remove(m_waiting);
    m_waiting = 0;
}

std::string ErrorPageHtml(LoadFailure failure, const std::string& url)
{
    const wxString text = failure == LoadFailure::NoAnswer
                              ? wxString::Format(LoadResourceString(TextOf(failure)), kNoAnswerSeconds)
                              : LoadResourceString(TextOf(failure));
    CProgramPage page(text, url);
    if (failure != LoadFailure::UntrustedCertificate)
        page.WithButton("retry", LoadResourceString(IDS_ERROR_TRY_AGAIN));
    return page.Html();
}
