#pragma once

#include <chrono>
#include <string>
#include <vector>

/// One request the stand-in site logged.
struct LoggedRequest {
    std::chrono::nanoseconds time;  ///< on the monotonic clock
    std::string host;
    std::string path;  ///< with its query, exactly as requested
};

/// Every request logged so far in $ORVANTE_SITE_LOG, oldest first; empty without a log.
std::vector<LoggedRequest> ReadSiteLog();
