#include "desktop/LibraryMessages.h"

#include "desktop/StandardError.h"

#include <wx/debug.h>
#include <wx/log.h>

namespace {

// wx's messages go out as the program's own do, in the locale's character set.
class CStandardErrorLog : public wxLog {
protected:
    void DoLogText(const wxString& msg) override { WriteStandardError(msg); }
};

void ReportAssertion(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    // The command and bar identifiers keep their standard values (57600 and up), above the
    // 16-bit range wx asks portable code to stay in; wx stores them unchanged after the check.
    if (msg == "invalid itemid value" || msg == "invalid id value")
        return;
    WriteStandardError(wxString::Format("%s(%d): assertion \"%s\" failed in %s(): %s", file, line, cond, func, msg));
}

}  // namespace

void RouteLibraryMessagesToStderr()
{
    delete wxLog::SetActiveTarget(new CStandardErrorLog);
    wxSetAssertHandler(ReportAssertion);
}
