#include "BrowserFixture.h"

#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteEdition.h"
#include "pairing/SiteHosts.h"

#include <wx/webview.h>

namespace {

using WorkerLanguageTest = BrowserFixture;

struct EditionCase {
    const char* name;
    SiteEdition edition;
    const wchar_t* host;
    std::string languages;   // how its Accept-Language begins
    std::string negotiated;  // what the answered page says the site chose
};

// A page whose workers would run outside it (a shared worker, a service worker that answers the
// next navigation, fetches by itself and has its script checked for an update) asks for
// everything in its edition's language, and the page the tab then shows was chosen for that
// language, whichever edition's context was made last.
TEST_F(WorkerLanguageTest, EveryRequestAWorkerPageLeadsToIsInItsEditionsLanguage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = OpenPair();
    ASSERT_TRUE(pair);
    const EditionCase cases[] = {
        {"Korean", SiteEdition::Korean, KoreanSiteHost, "ko-KR,ko;", "ko news, negotiated for: ko-KR"},
        {"English", SiteEdition::English, EnglishSiteHost, "en-US,en;", "en news, negotiated for: en-US"},
    };
    for (const EditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        CORVANTEView& view = c.edition == SiteEdition::Korean ? pair->korean : pair->english;
        const int mark = StandInSite::RequestCount();
        view.Navigate2(GetEditionRoot(c.edition) + L"worker/");
        ASSERT_GE(StandInSite::WaitForRequest(c.host, "/beacon?worker=done", mark), 0);

        wxString shown;
        EXPECT_TRUE(view.GetBrowser()->RunScript("document.getElementById('negotiated').textContent", &shown));
        EXPECT_EQ(shown.utf8_string(), c.negotiated);
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        const std::string host = wxString(c.host).utf8_string();
        for (std::size_t i = static_cast<std::size_t>(mark); i < requests.size(); ++i) {
            if (requests[i].host == host) {
                EXPECT_EQ(requests[i].acceptLanguage.rfind(c.languages, 0), 0u)
                    << requests[i].path << ": " << requests[i].acceptLanguage;
            }
        }
    }
}

}  // namespace
