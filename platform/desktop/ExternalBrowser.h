#pragma once

#include <wx/string.h>

/// Hands an absolute http or https address with a host to the desktop's default browser
/// (xdg-open, without a shell). Every other scheme (javascript:, data:, file:, blob:, about:,
/// custom ones) is refused: false, and nothing happens; false too when the launcher cannot start.
bool OpenInExternalBrowser(const wxString& url);

/// Hands an address of a scheme no tab shows (mailto:, a program's own scheme) to the
/// desktop's handler for it (xdg-open, without a shell), once the user has agreed. Addresses
/// a browser shows or that reach local content (http, https, file, data, blob, about,
/// javascript) are refused: false, and nothing happens; false too when the launcher cannot start.
bool OpenWithDesktopHandler(const wxString& url);

/// True for the schemes a tab shows itself.
bool IsWebScheme(const wxString& url);
