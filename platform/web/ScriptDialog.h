#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitScriptDialog WebKitScriptDialog;

/// Shows a page's alert, confirmation, prompt or question before it is left in the program's
/// own Korean dialog over the window of `view`, whatever the desktop's language, naming the
/// page's host in its text, its title and to screen readers, so that no page passes for the
/// program. The dialog keeps input from the
/// program's windows, but runs no loop of its own: the page waits for the answer while the
/// program goes on. Closed unanswered (Escape, its close button, or destroyed when the page
/// goes away), it answers as Cancel does. Returns the dialog's window.
GtkWidget* ShowScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog);
