#pragma once

#include <functional>

typedef struct _GtkWindow GtkWindow;

/// Calls `visit` on each modal window of the program's that is on screen (a dialog, message
/// box, file chooser or print dialog), holding it while `visit` runs, as answering one may
/// destroy it.
void ForEachModalWindow(const std::function<void(GtkWindow*)>& visit);

/// Whether any modal window of the program's is on screen: the one test of "a dialog is open".
bool IsModalWindowShown();
