#pragma once

class wxString;
typedef struct _WebKitWebView WebKitWebView;

/// Waits for `view`'s page to load, then prints it without a dialog, on `printer` or on the
/// default printer when empty; false when either failed, or did not end within a minute.
bool PrintWhenLoaded(WebKitWebView* view, const wxString& printer);
