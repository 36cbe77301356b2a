#pragma once

#include <wx/string.h>

/// Whether `url` may leave the application for the desktop's browser: an absolute http or
/// https address with a host. Every other scheme (javascript:, data:, file:, blob:, about:,
/// custom ones) stays refused.
bool IsExternallyOpenable(const wxString& url);

/// Hands an openable address to the desktop's default browser (xdg-open, without a shell);
/// returns false, doing nothing, for any other address or when the launcher cannot start.
bool OpenInExternalBrowser(const wxString& url);
