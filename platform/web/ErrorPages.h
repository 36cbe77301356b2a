#pragma once

#include <string>

typedef struct _GError GError;
typedef struct _WebKitWebView WebKitWebView;

/// The kinds of failed page load that the program's error page tells apart.
enum class LoadFailure {
    UntrustedCertificate,  ///< the server's certificate is not trusted; nothing was sent
    Unreachable,           ///< the name did not resolve, or no connection to the server could be made
    ConnectionBroken,      ///< the connection ended before the server answered
    NoAnswer,              ///< the server kept the load waiting for its answer too long
    Other,                 ///< any other failure a user should see
};

/// How long a main-frame load may wait for the server's answer before it is given up.
constexpr unsigned kNoAnswerSeconds = 30;

/// The program's Korean page for `failure` at `url`: a headline, a sentence and the address,
/// as text; a try-again button except for a certificate, which nothing may get past.
std::string ErrorPageHtml(LoadFailure failure, const std::string& url);

/// The Korean error page of one view, in place of WebKit's English one: shown for a main-frame
/// load that fails, or that the server leaves without an answer for kNoAnswerSeconds. Failures
/// no user should see (cancelled loads, downloads, ignored navigations, addresses of other
/// programs) are left to WebKit, which shows nothing for them either.
class CErrorPages {
public:
    explicit CErrorPages(WebKitWebView* view) : m_view(view) {}
    ~CErrorPages();
    CErrorPages(const CErrorPages&) = delete;
    CErrorPages& operator=(const CErrorPages&) = delete;

    /// Whether the error page is shown, from its being asked for until another page commits.
    bool IsShowing() const { return m_shown != Shown::No; }

    void OnLoadStarted() { WaitForAnswer(); }
    void OnCommitted();
    void OnFinished() { StopWaiting(); }
    /// A server asking who the user is has answered; the user's answer may take its time.
    void OnAuthenticate() { StopWaiting(); }
    /// Whether the failure of the load of `uri` was answered here.
    bool OnLoadFailed(const char* uri, const GError* error);
    /// The server's certificate is not trusted: the page offers no way on.
    void OnUntrustedCertificate(const char* uri);

private:
    enum class Shown { No, Asked, Committed };

    void Show(LoadFailure failure, const char* uri);
    bool AskAgainFromThePage(const char* uri);
    void WaitForAnswer();
    void StopWaiting();

    WebKitWebView* m_view;
    Shown m_shown = Shown::No;
    std::string m_askedAgain;  // the address last asked for once more, until an error page is shown
    std::string m_givenUp;     // the address given up for want of an answer; its cancelling is no failure
    unsigned m_waiting = 0;    // the GLib source that gives the load under way up
};
