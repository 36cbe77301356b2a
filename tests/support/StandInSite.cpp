#include "StandInSite.h"

#include "GuiTest.h"

#include <wx/tokenzr.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Request {
    wxString host;
    wxString path;
};

std::vector<Request> ReadLog()
{
    std::vector<Request> requests;
    const char* file = std::getenv("ORVANTE_SITE_LOG");
    if (file == nullptr)
        return requests;
    std::ifstream log(file);
    for (std::string line; std::getline(log, line);) {
        const wxArrayString fields = wxStringTokenize(wxString::FromUTF8(line), " ");
        if (fields.size() >= 4)
            requests.push_back({fields[1], fields[3]});
    }
    return requests;
}

}  // namespace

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
            const std::vector<Request> requests = ReadLog();
            for (std::size_t i = static_cast<std::size_t>(after); i < requests.size(); ++i)
                if (requests[i].host == host && requests[i].path == path) {
                    found = static_cast<int>(i);
                    return true;
                }
            return false;
        },
        timeout);
    return found;
}

int StandInSite::RequestCount() { return static_cast<int>(ReadLog().size()); }

bool StandInSite::WasRequested(const wxString& path, int after)
{
    const std::vector<Request> requests = ReadLog();
    for (std::size_t i = static_cast<std::size_t>(after); i < requests.size(); ++i)
        if (requests[i].path == path)
            return true;
    return false;
}
