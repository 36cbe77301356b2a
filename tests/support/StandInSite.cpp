/*
 * Wraps the site log functions for wxWidgets tests, passing strings on as UTF-8.
 */
#include "StandInSite.h"

#include <wx/app.h>

#include <thread>

int StandInSite::WaitForRequest(const wxString& host, const wxString& path, int after,
                                std::chrono::milliseconds timeout)
{
    // The leading :: reaches the free function rather than this member. Yield(true) tolerates a
    // call made while already yielding.
    return ::WaitForRequest(host.utf8_string(), path.utf8_string(), static_cast<std::size_t>(after), timeout, [] {
        wxTheApp->Yield(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}

int StandInSite::RequestCount() { return static_cast<int>(ReadSiteLog().size()); }

bool StandInSite::WasRequested(const wxString& path, int after)
{
    return FindRequest(ReadSiteLog(), {}, path.utf8_string(), static_cast<std::size_t>(after)) >= 0;
}
