#pragma once

/// Gives every window of the process, whoever makes it (wx, GTK's own dialogs, WebKit), the
/// window class `name` as both its instance and its class name: the desktop finds a window's
/// entry (StartupWMClass) by it, and groups windows of one class under one icon. Call once,
/// after the toolkit has opened the display and before the first window is shown.
void GiveEveryWindowTheClass(const char* name);
