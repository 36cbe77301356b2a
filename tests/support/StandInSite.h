#pragma once

#include <wx/string.h>

#include <chrono>

/// The stand-in site that site/with-site serves: whether it runs, and its request log.
class StandInSite {
public:
    /// Why the site is not running, or empty when it is.
    static wxString UnavailableReason();

    /// Waits, dispatching events, until the log holds a request for `host` and `path` (path and
    /// query exactly), counting from the `after`-th line; returns the line's index or -1.
    static int WaitForRequest(const wxString& host, const wxString& path, int after = 0,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20));
    /// Number of requests logged so far.
    static int RequestCount();
    /// Whether a request for `path` on any host was logged after line `after`.
    static bool WasRequested(const wxString& path, int after = 0);
};

/// Skips the current test, with the reason, where the stand-in site cannot run.
#define SKIP_WITHOUT_STAND_IN_SITE()                                                                                   \
    do {                                                                                                               \
        const wxString reason = StandInSite::UnavailableReason();                                                      \
        if (!reason.empty())                                                                                           \
            GTEST_SKIP() << "stand-in site unavailable: " << reason.utf8_string();                                     \
    } while (false)
