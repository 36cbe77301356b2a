#pragma once

#include <wx/string.h>

#include <functional>

/// Told of an address the desktop could not open: no launcher could be started, or the one
/// started found nothing to open it with.
using NotOpenedHandler = std::function<void(const wxString& url)>;

/// Hands an absolute http or https address with a host to the desktop's default browser
/// (xdg-open, without a shell). Every other scheme (javascript:, data:, file:, blob:, about:,
/// custom ones) is refused: false, and nothing happens. `notOpened` hears of a hand-over that
/// failed, later when the launcher tells so by its exit.
bool OpenInExternalBrowser(const wxString& url, const NotOpenedHandler& notOpened);

/// Hands an address of a scheme no tab shows (mailto:, a program's own scheme) to the
/// desktop's handler for it (xdg-open, without a shell), once the user has agreed. Addresses
/// a browser shows or that reach local content (http, https, file, data, blob, about,
/// javascript) are refused: false, and nothing happens. `notOpened` as above.
bool OpenWithDesktopHandler(const wxString& url, const NotOpenedHandler& notOpened);

/// True for the schemes a tab shows itself.
bool IsWebScheme(const wxString& url);
