#include "SiteLog.h"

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
        std::string host, method, path;
        if (fields >> ns >> host >> method >> path)
            requests.push_back({std::chrono::nanoseconds(ns), host, path});
    }
    return requests;
}
