#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// One request the stand-in site logged.
struct LoggedRequest {
    std::chrono::nanoseconds time;  ///< on the monotonic clock
    std::string host;
    std::string path;            ///< with its query, exactly as requested
    std::string acceptLanguage;  ///< the Accept-Language header without its spaces; "-" when none was sent
};

/// Every request logged so far in $ORVANTE_SITE_LOG, oldest first; empty without a log.
std::vector<LoggedRequest> ReadSiteLog();

/// Index of the first request at or after `from` for `path` (with its query, exactly) on
/// `host`, or on any host when `host` is empty; -1 when there is none.
int FindRequest(const std::vector<LoggedRequest>& requests, const std::string& host, const std::string& path,
                std::size_t from = 0);
/// How many requests for `path`, on any host, were logged at or after `from`.
int CountRequests(const std::string& path, std::size_t from = 0);

/// Waits until the log holds a request as FindRequest finds it, running `between` (a short
/// sleep by default) in between; returns its index, or -1 after `timeout`, when it also says on
/// standard error what it waited for and what came instead.
int WaitForRequest(const std::string& host, const std::string& path, std::size_t from = 0,
                   std::chrono::milliseconds timeout = std::chrono::seconds(15),
                   const std::function<void()>& between = {});

/// `text` (UTF-8) as a page's encodeURIComponent writes it.
std::string EncodeUriComponent(const std::string& text);
/// The request a stand-in page sends once it has loaded at `path` (with its query).
std::string LoadedBeacon(const std::string& path);

/// Why the stand-in site is not running, or empty when it is.
std::string StandInSiteUnavailableReason();

/// Skips the current test, with the reason, where the stand-in site cannot run.
#define SKIP_WITHOUT_STAND_IN_SITE()                                                                                   \
    do {                                                                                                               \
        const std::string reason = StandInSiteUnavailableReason();                                                     \
        if (!reason.empty())                                                                                           \
            GTEST_SKIP() << "stand-in site unavailable: " << reason;                                                   \
    } while (false)
