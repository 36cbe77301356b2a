#include "AppSession.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The trace of the English tab's web view, made with the page loaded before the tab was opened.
constexpr char kTakenOver[] = "web view made, its page loaded ahead";
// Colours of the Korean and the English document tab while it is not the active tab.
constexpr char kKoreanTabColour[] = "#94AFE6";
constexpr char kEnglishTabColour[] = "#FFDB75";

// The English tab's start page, which the program asks for before the tab is opened at the
// half-second step, and which that tab shows once opened.
class EnglishPageAhead : public AppSession {
protected:
    // Sets how the site answers the English start page from now on ("held", "broken", or "" for
    // at once), and returns how many requests for it were held until then.
    static std::string AnswerEnglishStartPage(const std::string& answer)
    {
        return Output("python3 -c \"import urllib.request; print(urllib.request.urlopen("
                      "'http://127.0.0.1:8080/english-start?answer=" +
                      answer + "').read().decode())\"");
    }

    // Waits until the English tab is open and shown, the second web view of the program, made
    // with the page loaded ahead, and has been sent to its start page.
    void WaitForTheEnglishTab()
    {
        ASSERT_GE(WaitForTrace(kTakenOver), 0);
        ASSERT_GE(WaitForTrace(EnglishStart()), 0);
        ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        const std::vector<std::string> steps = Trace();
        EXPECT_EQ(WebViewsMade(steps), 2);
        // Nothing of the English page was reported before its tab had its web view.
        const auto made = std::find(steps.begin(), steps.end(), kTakenOver);
        EXPECT_TRUE(std::none_of(steps.begin(), made, [](const std::string& step) {
            return step.rfind("complete https://" + EnglishHost(), 0) == 0;
        }));
    }

    // Clicks the page of the active tab, which must be the English one: its page hears the click.
    void ClickTheEnglishPage()
    {
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        const auto pressed =
            std::find_if(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
                         [](const LoggedRequest& r) { return r.path.rfind("/beacon?pressed=", 0) == 0; });
        ASSERT_NE(pressed, requests.end());
        EXPECT_EQ(pressed->host, EnglishHost());
    }

    static std::string EnglishStart() { return "navigate https://" + EnglishHost() + "/en/game/"; }
    static std::string EnglishStartCompleted() { return "complete https://" + EnglishHost() + "/en/game/"; }

    static int WebViewsMade(const std::vector<std::string>& steps)
    {
        return static_cast<int>(std::count_if(
            steps.begin(), steps.end(), [](const std::string& step) { return step.rfind("web view made", 0) == 0; }));
    }

    void TearDown() override
    {
        AnswerEnglishStartPage("");
        AppSession::TearDown();
    }
};

// The English tab opens at the half-second step on its start page, asked for once, before it;
// the page was mirrored nowhere, and from the third second the tabs are mirrored as ever.
TEST_F(EnglishPageAhead, TheEnglishTabOpensOnItsStartPageAskedForOnceBeforeIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitForTheEnglishTab());
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
    ASSERT_GE(WaitForTrace(EnglishStartCompleted()), 0);
    ASSERT_NO_FATAL_FAILURE(ClickTheEnglishPage());
    // Both tabs are on the tab strip: the Korean one can be chosen, and the English one again.
    ASSERT_TRUE(ClickTabOfColour(kKoreanTabColour));
    ASSERT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    ASSERT_TRUE(ClickTabOfColour(kEnglishTabColour));
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_GE(WaitForTrace("mirroring armed"), 0);
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(1);  // News
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", from), 0);
    EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/news/", from), 0);
    EXPECT_EQ(CountRequests("/en/game/"), 1);
    EXPECT_EQ(CountRequests("/ko/game/"), 1);
}

// A start page still on its way when the English tab opens: the tab shows it when it arrives,
// asked for once.
TEST_F(EnglishPageAhead, AStartPageStillOnItsWayIsShownWhenItArrives)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_EQ(AnswerEnglishStartPage("held"), "0");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitFor([] { return AnswerEnglishStartPage("held") == "1"; }, 20s));
    ASSERT_NO_FATAL_FAILURE(WaitForTheEnglishTab());
    EXPECT_EQ(FindRequest(ReadSiteLog(), EnglishHost(), LoadedBeacon("/en/game/")), -1);
    ASSERT_EQ(AnswerEnglishStartPage(""), "1");
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
    ASSERT_GE(WaitForTrace(EnglishStartCompleted()), 0);
    ASSERT_NO_FATAL_FAILURE(ClickTheEnglishPage());
    EXPECT_EQ(CountRequests("/en/game/"), 1);
}

// A start page whose server drops the connection: the English tab opens on the program's error
// page for it, whose button, which has the keyboard, asks for the page again.
TEST_F(EnglishPageAhead, AStartPageThatFailsLeavesItsErrorPageInTheEnglishTab)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    AnswerEnglishStartPage("broken");
    ASSERT_TRUE(Start());
    ASSERT_NO_FATAL_FAILURE(WaitForTheEnglishTab());
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/game/"), 0);
    // The error page commits at the page's address, and the tab reports it.
    ASSERT_GE(WaitForTrace(EnglishStartCompleted()), 0);
    EXPECT_EQ(CountRequests("/en/game/"), 1);
    AnswerEnglishStartPage("");
    const std::size_t from = ReadSiteLog().size();
    // Pressed again only while no request came of the press before: the button may take the
    // keyboard a moment after its page commits.
    const auto press = [&] {
        Keys({"Return"});
        WaitFor([&] { return FindRequest(ReadSiteLog(), EnglishHost(), "/en/game/", from) >= 0; }, 3s);
    };
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), from, 20s, press), 0);
    ASSERT_NO_FATAL_FAILURE(ClickTheEnglishPage());
}

// New (Ctrl+N) pressed before the half-second step opens the English tab on the page loaded
// ahead; the tab the step opens after it asks for its own.
TEST_F(EnglishPageAhead, NewBeforeTheHalfSecondStepTakesThePageLoadedAhead)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    if (WebViewsMade(Trace()) > 1)
        GTEST_SKIP() << "the half-second step came before the window took keys; this machine was too busy";
    Keys({"ctrl+n"});
    ASSERT_TRUE(WaitFor([&] { return WebViewsMade(Trace()) == 3; }, 20s));
    const std::vector<std::string> steps = Trace();
    std::vector<std::string> made;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(made),
                 [](const std::string& step) { return step.rfind("web view made", 0) == 0; });
    EXPECT_EQ(made, (std::vector<std::string>{"web view made", kTakenOver, "web view made"}));
    ASSERT_TRUE(WaitFor([] { return CountRequests(LoadedBeacon("/en/game/")) == 2; }, 20s));
    EXPECT_EQ(CountRequests("/en/game/"), 2);
}

}  // namespace
