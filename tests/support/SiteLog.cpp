#include "SiteLog.h"

#include "Wait.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<LoggedRequest> ReadSiteLog()
{
    std::vector<LoggedRequest> requests;
    const char* file = std::getenv("ORVANTE_SITE_LOG");
    if (file == nullptr)
        return requests;
    std::ifstream log(file);
    for (std::string line; std::getline(log, line);) {
        std::istringstream fields(line);
        long long ns = 0;
        std::string host, method, path, status, language;
        // Fields are split at whitespace. A line without its first four is dropped and takes no
        // index; one that ends after the path is kept, with an empty language.
        if (fields >> ns >> host >> method >> path) {
            fields >> status >> language;
            requests.push_back({std::chrono::nanoseconds(ns), host, path, language});
        }
    }
    return requests;
}

int FindRequest(const std::vector<LoggedRequest>& requests, const std::string& host, const std::string& path,
                std::size_t from)
{
    for (std::size_t i = from; i < requests.size(); ++i)
        if ((host.empty() || requests[i].host == host) && requests[i].path == path)
            return static_cast<int>(i);
    return -1;
}

int CountRequests(const std::string& path, std::size_t from)
{
    const std::vector<LoggedRequest> requests = ReadSiteLog();
    // Clamped, since `from` may lie past the end of a shorter log; the count is then 0.
    return static_cast<int>(
        std::count_if(requests.begin() + static_cast<std::ptrdiff_t>(std::min(from, requests.size())), requests.end(),
                      [&](const LoggedRequest& r) { return r.path == path; }));
}

int WaitForRequest(const std::string& host, const std::string& path, std::size_t from,
                   std::chrono::milliseconds timeout, const std::function<void()>& between)
{
    std::vector<LoggedRequest> requests;
    int found = -1;
    WaitFor(
        [&] {
            // Both results live outside the lambda, so the report below shows the log as the last
            // poll read it.
            requests = ReadSiteLog();
            found = FindRequest(requests, host, path, from);
            return found >= 0;
        },
        timeout, between);
    if (found < 0) {
        std::fprintf(stderr, "Waited %lld ms for %s%s from request %zu; the log holds from there:\n",
                     static_cast<long long>(timeout.count()), host.c_str(), path.c_str(), from);
        // Shows at most the last 20 requests: with 50 logged and `from` 10 it starts at 30. The
        // size test keeps the unsigned subtraction from wrapping.
        const std::size_t first = std::max(from, requests.size() >= 20 ? requests.size() - 20 : 0);
        for (std::size_t i = first; i < requests.size(); ++i)
            std::fprintf(stderr, "  %zu %s%s\n", i, requests[i].host.c_str(), requests[i].path.c_str());
    }
    return found;
}

std::string EncodeUriComponent(const std::string& text)
{
    static const std::string kUnreserved = "-_.!~*'()";
    std::string out;
    for (const char ch : text) {
        // Bytes of multi-byte UTF-8 characters must not turn negative: 0xEA has to print as %EA,
        // not sign-extended.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            kUnreserved.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// Slashes and any query are escaped too, so the path stays one parameter: /ko/game/ gives
// /beacon?loaded=%2Fko%2Fgame%2F.
std::string LoadedBeacon(const std::string& path) { return "/beacon?loaded=" + EncodeUriComponent(path); }

std::string StandInSiteUnavailableReason()
{
    // A stated reason takes precedence, even when a log is set.
    if (const char* reason = std::getenv("ORVANTE_SITE_UNAVAILABLE"))
        return reason;
    if (std::getenv("ORVANTE_SITE_LOG") == nullptr)
        return "not started through site/with-site";
    return {};
}
