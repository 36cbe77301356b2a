#pragma once

#include <wx/gdicmn.h>
#include <wx/string.h>

#include <chrono>
#include <functional>
#include <string>

class wxWindow;

/// Dispatches pending events until `done` holds or `timeout` passes; returns `done()`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

/// Dispatches what is pending now, and what that makes pending in turn, without waiting for
/// anything new: what an event already on its way leads to has happened when it returns.
void Drain();

/// Dispatches pending events for `period`, for the few cases with no event to wait on.
void PumpEvents(std::chrono::milliseconds period);

/// Saves the X screen, or the part `area` of it, as build/screenshots/<name>.png and returns the path.
wxString SaveScreenshot(const wxString& name, const wxRect& area = wxRect());

/// The folder downloads go to by default: the test home's own.
std::string DownloadFolder();
