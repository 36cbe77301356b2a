#include "StandInSite.h"

#include "GuiTest.h"
#include "SiteLog.h"

#include <cstdlib>

wxString StandInSite::UnavailableReason()
{
    if (const char* reason = std::getenv("ORVANTE_SITE_UNAVAILABLE"))
        return wxString::FromUTF8(reason);
    if (std::getenv("ORVANTE_SITE_LOG") == nullptr)
        return "not started through site/with-site";
    return {};
}

int StandInSite::WaitForRequest(const wxString& host, const wxString& path, int after,
                                std::chrono::milliseconds timeout)
{
    int found = -1;
    WaitUntil(
        [&] {
            const std::vector<LoggedRequest> requests = ReadSiteLog();
            for (std::size_t i = static_cast<std::size_t>(after); i < requests.size(); ++i)
                if (requests[i].host == host.utf8_string() && requests[i].path == path.utf8_string()) {
                    found = static_cast<int>(i);
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

int StandInSite::RequestCount() { return static_cast<int>(ReadSiteLog().size()); }

bool StandInSite::WasRequested(const wxString& path, int after)
{
    const std::vector<LoggedRequest> requests = ReadSiteLog();
    for (std::size_t i = static_cast<std::size_t>(after); i < requests.size(); ++i)
        if (requests[i].path == path.utf8_string())
            return true;
    return false;
}
