#pragma once

#include <wx/string.h>

/// Hands an absolute http or https address with a host to the desktop's default browser
/// (xdg-open, without a shell). Every other scheme (javascript:, data:, file:, blob:, about:,
/// custom ones) is refused: false, and nothing happens; false too when the launcher cannot start.
bool OpenInExternalBrowser(const wxString& url);
