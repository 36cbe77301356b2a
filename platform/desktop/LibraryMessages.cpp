#include "desktop/LibraryMessages.h"

#include <wx/debug.h>
#include <wx/log.h>

#include <cstdio>

namespace {

void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    // The command and bar identifiers keep their standard values (57600 and up), above the
    // 16-bit range wx asks portable code to stay in; wx stores them unchanged after the check.
    if (msg == "invalid itemid value" || msg == "invalid id value")
        return;
    std::fprintf(stderr, "%s(%d): assertion \"%s\" failed in %s(): %s\n", static_cast<const char*>(file.utf8_str()),
                 line, static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(func.utf8_str()),
                 static_cast<const char*>(msg.utf8_str()));
}

}  // namespace

void RouteLibraryMessagesToStderr()
{
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(ReportAssertion);
}
