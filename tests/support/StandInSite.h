#pragma once

#include "SiteLog.h"

#include <wx/string.h>

#include <chrono>

/// The stand-in site's request log, read while the event loop goes on.
class StandInSite {
public:
    /// Waits, dispatching events, until the log holds a request for `host` and `path` (path and
    /// query exactly), counting from the `after`-th line; returns the line's index or -1.
    static int WaitForRequest(const wxString& host, const wxString& path, int after = 0,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20));
    /// Number of requests logged so far.
    static int RequestCount();
    /// Whether a request for `path` on any host was logged after line `after`.
    static bool WasRequested(const wxString& path, int after = 0);
};
