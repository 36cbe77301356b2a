#include "BrowserFixture.h"

#include "GuiTest.h"
#include "SiteLog.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteHosts.h"
#include "web/ErrorPages.h"

#include <webkit2/webkit2.h>
#include <wx/statusbr.h>
#include <wx/webview.h>

#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::wstring kKoreanRoot = GetEditionRoot(SiteEdition::Korean);
const std::wstring kKoreanSite = L"https://" + std::wstring(KoreanSiteHost);
// Error pages are about:blank to WebKit, so a script in one reports to the site by full address.
const std::string kBeacon = wxString(kKoreanSite + L"/beacon?").utf8_string();
const wchar_t kUnreachable[] = L"서버에 연결할 수 없습니다";
const wchar_t kBroken[] = L"연결이 끊어졌습니다";
const wchar_t kOther[] = L"페이지를 열 수 없습니다";

wxString Evaluate(CORVANTEView& view, const wxString& script)
{
    wxString result;
    view.GetBrowser()->RunScript(script, &result);
    return result;
}

wxString Headline(CORVANTEView& view)
{
    return Evaluate(view, "document.getElementById('headline') ? document.getElementById('headline').textContent : ''");
}

wxString ShownAddress(CORVANTEView& view)
{
    return Evaluate(view, "document.getElementById('address') ? document.getElementById('address').textContent : ''");
}

// Elements a hostile address would bring in if it were taken as markup.
wxString InjectedElements(CORVANTEView& view)
{
    return Evaluate(view, "String(document.querySelectorAll('script, img, b, i').length)");
}

// Waits until `view` shows the error page headed `headline` for the address it is at.
bool WaitForErrorPage(CORVANTEView& view, const wxString& headline)
{
    return WaitUntil(
        [&] { return Headline(view) == headline && ShownAddress(view) == view.GetBrowser()->GetCurrentURL(); }, 10s);
}

int RequestsFor(const wxString& host, const std::string& path, int after)
{
    const std::vector<LoggedRequest> log = ReadSiteLog();
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(after); i < log.size(); ++i)
        count += log[i].host == host.utf8_string() && log[i].path == path ? 1 : 0;
    return count;
}

using ErrorPageTest = BrowserFixture;

// A server that takes the connection and never answers: the status bar says the page is on its
// way from that server, and once the wait is given up the tab shows the Korean page that says so.
TEST_F(ErrorPageTest, AServerThatNeverAnswersShowsProgressAndThenTheKoreanPage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const std::wstring silent = kKoreanRoot + L"silent/";
    const int before = StandInSite::RequestCount();
    view.Navigate2(silent);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/silent/", before), 0);
    wxStatusBar* status = m_frame->GetStatusBar();
    EXPECT_TRUE(WaitUntil([&] {
        return status->GetStatusText(0).StartsWith(wxString(KoreanSiteHost) + L" 여는 중...");
    })) << status->GetStatusText(0);
    EXPECT_TRUE(WaitUntil([&] { return Headline(view) == L"서버가 응답하지 않습니다"; },
                          std::chrono::seconds(kNoAnswerSeconds + 30)));
    EXPECT_EQ(ShownAddress(view), silent);
    EXPECT_TRUE(WaitUntil([&] { return status->GetStatusText(0) == L"준비"; })) << status->GetStatusText(0);
}

// The hostile address reaches the page as WebKit writes it, <, > and " escaped but & and ' as
// they are: shown unescaped, its &lt;i&gt; would read <i>.
TEST_F(ErrorPageTest, EachKindOfFailureShowsItsKoreanPageWithTheAddressAsText)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const struct {
        const char* name;
        std::wstring address;
        const wchar_t* headline;
    } cases[] = {
        {"connection refused", kKoreanSite + L":4430/ko/game/", kUnreachable},
        {"name not found", L"https://nowhere.invalid/ko/game/", kUnreachable},
        {"connection dropped", kKoreanRoot + L"broken/", kBroken},
        {"no such file", L"file:///nonexistent/orvante.html", kOther},
        {"hostile address", kKoreanRoot + L"broken/?q=<script>alert(1)</script>&lt;i&gt;'\"#'&lt;b&gt;", kBroken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.Navigate2(c.address);
        EXPECT_TRUE(WaitForErrorPage(view, c.headline)) << Evaluate(view, "document.body.innerText");
        const wxString current = view.GetBrowser()->GetCurrentURL();
        EXPECT_TRUE(current.StartsWith(c.address.substr(0, c.address.find(L'?')))) << current;
        EXPECT_EQ(Evaluate(view, "document.documentElement.lang"), "ko");
        EXPECT_EQ(
            Evaluate(view, "document.getElementById('retry') ? document.getElementById('retry').textContent : ''"),
            L"다시 시도");
    }
    SaveScreenshot("error-page-hostile-address");

    // Trying again asks the server again, and the page comes back when it fails again.
    view.Navigate2(kKoreanRoot + L"broken/");
    ASSERT_TRUE(WaitForErrorPage(view, kBroken));
    const int before = StandInSite::RequestCount();
    Evaluate(view, "window.shownBefore = true; document.getElementById('retry').click(); ''");
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/broken/", before), 0);
    EXPECT_TRUE(WaitUntil([&] { return Evaluate(view, "String(window.shownBefore === true)") == "false"; }, 10s));
    EXPECT_TRUE(WaitForErrorPage(view, kBroken));
}

// WebKit hands the page addresses with <, > and " already escaped; the page keeps any address
// as text even when nothing escaped it before.
TEST_F(ErrorPageTest, AnAddressWithMarkupInItStaysTextAndRunsNothing)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    auto* native = static_cast<WebKitWebView*>(view.GetBrowser()->GetNativeBackend());
    const std::string base = wxString(kKoreanRoot + L"broken/").utf8_string();
    // The script would leave a mark on the page as well as ask the site.
    for (const std::string& address : {base + "<script>window.injected = 1; fetch('" + kBeacon + "script')</script>",
                                       base + "\"><img src=x>", base + "'&lt;b&gt;<b>&amp;"}) {
        SCOPED_TRACE(address);
        webkit_web_view_load_alternate_html(native, ErrorPageHtml(LoadFailure::ConnectionBroken, address).c_str(),
                                            base.c_str(), nullptr);
        EXPECT_TRUE(WaitUntil([&] { return ShownAddress(view) == wxString::FromUTF8(address); }, 10s))
            << ShownAddress(view);
        EXPECT_EQ(InjectedElements(view), "0");
        EXPECT_EQ(Evaluate(view, "typeof window.injected"), "undefined");
    }
    EXPECT_FALSE(StandInSite::WasRequested("/beacon?script"));
}

// The error page commits once at the failing address, as WebKit's own page did, so the failure
// is mirrored once, the other tab fails the same way and shows the same page, and that tab's
// commit is the echo.
TEST_F(ErrorPageTest, AFailedNavigationIsMirroredOnceAndBothTabsShowTheKoreanPage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = ArmedPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    // The commits each tab reports, recorded ahead of the view's own handler.
    auto recordCommits = [](CORVANTEView& view) {
        auto commits = std::make_shared<std::vector<wxString>>();
        view.GetBrowser()->Bind(wxEVT_WEBVIEW_NAVIGATED, [commits](wxWebViewEvent& event) {
            commits->push_back(event.GetURL());
            event.Skip();
        });
        return commits;
    };
    const auto koreanCommits = recordCommits(korean), englishCommits = recordCommits(english);

    const int before = StandInSite::RequestCount();
    const std::wstring englishBroken = GetEditionRoot(SiteEdition::English) + L"broken/";
    korean.Navigate2(kKoreanRoot + L"broken/");
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/broken/", before), 0);
    EXPECT_TRUE(WaitForErrorPage(english, kBroken)) << Evaluate(english, "document.body.innerText");
    EXPECT_TRUE(WaitForErrorPage(korean, kBroken)) << Evaluate(korean, "document.body.innerText");
    EXPECT_EQ(korean.GetBrowser()->GetCurrentURL(), kKoreanRoot + L"broken/");
    EXPECT_EQ(english.GetBrowser()->GetCurrentURL(), englishBroken);
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));

    // A later move, mirrored in its turn, comes after any second request or commit of the failure.
    const std::wstring koreanNews = kKoreanRoot + L"news/";
    const std::wstring englishNews = GetEditionRoot(SiteEdition::English) + L"news/";
    korean.Navigate2(koreanNews);
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/news/", before), 0);
    EXPECT_TRUE(WaitForPage(english, englishNews));
    EXPECT_TRUE(WaitForUrl(korean, koreanNews));
    EXPECT_EQ(RequestsFor(KoreanSiteHost, "/ko/broken/", before), 1);
    EXPECT_EQ(RequestsFor(EnglishSiteHost, "/en/broken/", before), 1);
    EXPECT_EQ(*koreanCommits, (std::vector<wxString>{kKoreanRoot + L"broken/", koreanNews}));
    EXPECT_EQ(*englishCommits, (std::vector<wxString>{englishBroken, englishNews}));
    EXPECT_EQ(m_pairing->KoreanEcho(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
}

}  // namespace
