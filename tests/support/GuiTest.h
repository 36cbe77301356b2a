#pragma once

#include <wx/defs.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

class wxWindow;

/// Dispatches pending events until `done` holds or `timeout` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Dispatches what is pending now, and what that makes pending in turn, without waiting for
/// anything new: what an event already on its way leads to has happened when it returns.
void Drain();

/// Waits until the window manager has framed the top-level window `window` and the toolkit has
/// taken every move and resize the window manager sent it; false when it never framed it.
bool WaitForPlacement(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Waits until the top-level window of `window` has painted what was invalid when it was called,
/// and the X server has drawn it, so that a screenshot shows it; false when no frame was painted.
/// What a web page's own process draws comes on its own time, and is not waited for.
bool WaitForRepaint(wxWindow* window, std::chrono::milliseconds timeout = std::chrono::seconds(10));
/// The same for a GTK top-level window, such as an open menu's.
bool WaitForRepaint(GtkWidget* toplevel, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// The windows of the menus open now: a menu and its open submenus.
std::vector<GtkWidget*> OpenMenuWindows();

/// Saves the X screen, or the part `area` of it, as build/screenshots/<name>.png and returns the path.
wxString SaveScreenshot(const wxString& name, const wxRect& area = wxRect());

/// The folder downloads go to by default: the test home's own.
std::string DownloadFolder();
