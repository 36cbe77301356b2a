#pragma once

#include <string>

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

/// Whether `view` shows the program's error page, from its being asked for until another page
/// commits.
bool IsShowingErrorPage(WebKitWebView* view);

/// From now on, a main-frame load of `view` that fails, or that the server leaves without an
/// answer for kNoAnswerSeconds, shows the Korean page in place of WebKit's English one, or none.
/// Failures no user should see (cancelled loads, downloads, ignored navigations, addresses of
/// other programs) are left to the other handlers and to WebKit.
void ShowKoreanErrorPages(WebKitWebView* view);
