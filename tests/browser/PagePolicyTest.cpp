#include "BrowserFixture.h"
#include "DownloadWatcher.h"
#include "FakeLauncher.h"
#include "PageDialogAnswerer.h"
#include "PageInput.h"

#include "FileChooserAnswerer.h"
#include "GuiTest.h"
#include "MessageBoxWatcher.h"
#include "StandInSite.h"
#include "TestFiles.h"

#include "browser/ORVANTEView.h"
#include "pairing/SiteHosts.h"
#include "web/UserGestures.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include <glib.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace std::chrono_literals;

const std::wstring kHostile = GetEditionRoot(SiteEdition::Korean) + L"hostile/";

// Watches for the program's dialogs, which run modally inside the code that asked for them,
// and cancels each one after `patience`, as a user pressing Cancel would; counts what it saw.
// Only windows of GTK type `type` count (WebKit's print dialog is a GtkPrintUnixDialog), or
// every modal window without one.
class DialogWatcher {
public:
    explicit DialogWatcher(std::chrono::milliseconds patience, const char* type = nullptr)
        : m_patience(patience),
          m_type(type)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.Start(50);
    }

    int Shown() const { return m_shown; }
    int MostAtOnce() const { return m_mostAtOnce; }
    std::size_t Open() const { return m_open.size(); }

private:
    bool Counts(GtkWindow* window) const
    {
        return gtk_widget_get_visible(GTK_WIDGET(window)) &&
               (m_type != nullptr ? g_strcmp0(G_OBJECT_TYPE_NAME(window), m_type) == 0 : gtk_window_get_modal(window));
    }

    void Poll()
    {
        const auto now = std::chrono::steady_clock::now();
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item != nullptr; item = item->next)
            g_object_ref(item->data);
        std::map<GtkWindow*, std::chrono::steady_clock::time_point> open;
        std::vector<GtkWindow*> due;
        for (GList* item = windows; item != nullptr; item = item->next) {
            auto* window = GTK_WINDOW(item->data);
            if (!Counts(window))
                continue;
            const auto seen = m_open.find(window);
            const auto since = seen != m_open.end() ? seen->second : now;
            m_shown += seen == m_open.end();
            open[window] = since;
            if (now - since >= m_patience && GTK_IS_DIALOG(window))
                due.push_back(window);
        }
        m_open = open;
        m_mostAtOnce = std::max(m_mostAtOnce, static_cast<int>(open.size()));
        for (GtkWindow* window : due)
            gtk_dialog_response(GTK_DIALOG(window), GTK_RESPONSE_CANCEL);
        g_list_free_full(windows, g_object_unref);
    }

    std::chrono::milliseconds m_patience;
    const char* m_type;
    wxTimer m_timer;
    std::map<GtkWindow*, std::chrono::steady_clock::time_point> m_open;
    int m_shown = 0;
    int m_mostAtOnce = 0;
};

using PagePolicyTest = BrowserFixture;

// The highest number the page has reported as `prefix`<n> so far (on any host), or 0.
int LastReported(const std::string& prefix)
{
    int last = 0;
    for (const LoggedRequest& request : ReadSiteLog())
        if (request.path.rfind(prefix, 0) == 0)
            last = std::max(last, std::atoi(request.path.c_str() + prefix.size()));
    return last;
}

// Waits until the page has reported `prefix`<n> for some n of at least `least`.
bool WaitForReport(const std::string& prefix, int least, std::chrono::milliseconds timeout = 20s)
{
    return WaitUntil([&] { return LastReported(prefix) >= least; }, timeout);
}

// Each input allows each kind once within its lifetime; a new input allows them all again.
TEST(UserGestures, EachInputAllowsEachKindOnceForALimitedTime)
{
    using Use = CUserGestures::Use;
    struct Step {
        Step(std::chrono::milliseconds time, std::optional<Use> use = std::nullopt, bool allowed = false)
            : at(time),
              take(use),
              granted(allowed)
        {
        }
        std::chrono::milliseconds at;
        std::optional<Use> take;  // an input when empty
        bool granted;
    };
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"nothing without an input", {{0ms, Use::Print}, {10ms, Use::Download}}},
        {"once per kind",
         {{0ms}, {1ms, Use::Print, true}, {2ms, Use::Print}, {3ms, Use::NewWindow, true}, {4ms, Use::NewWindow}}},
        {"kinds apart",
         {{0ms},
          {1ms, Use::Download, true},
          {1ms, Use::OtherProgram, true},
          {1ms, Use::Print, true},
          {1ms, Use::NewWindow, true}}},
        {"up to the lifetime and not after", {{0ms}, {5000ms, Use::Print, true}, {5001ms, Use::Download}}},
        {"a new input allows again",
         {{0ms}, {50ms, Use::Print, true}, {60ms, Use::Print}, {100ms}, {150ms, Use::Print, true}}},
        {"an input later than the request allows nothing", {{1000ms}, {500ms, Use::Print}}},
    };
    const auto t0 = CUserGestures::Clock::now();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CUserGestures gestures;
        for (const Step& step : c.steps) {
            if (!step.take)
                gestures.OnInput(t0 + step.at);
            else
                EXPECT_EQ(gestures.Take(*step.take, t0 + step.at), step.granted) << "at " << step.at.count() << " ms";
        }
    }
}

// The page asks to print every half second: nothing without a click, one dialog for a click,
// and once it is cancelled the page's asking brings nothing back.
TEST_F(PagePolicyTest, PrintingNeedsAClickAndShowsOneDialogAtATime)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"print-loop/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    DialogWatcher dialogs(1500ms, "GtkPrintUnixDialog");
    // Each report comes before its request to print, which holds the page while a dialog is
    // open: a report means that the request before it has been answered.
    EXPECT_TRUE(WaitForReport("/beacon?print=", LastReported("/beacon?print=") + 3));  // the page did ask
    EXPECT_EQ(dialogs.Shown(), 0);

    EXPECT_TRUE(ClickElement(view, "print"));
    EXPECT_TRUE(WaitUntil([&] { return dialogs.Shown() == 1; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return dialogs.Open() == 0; }, 10s));
    // The page asks on after the dialog is cancelled, and gets none.
    EXPECT_TRUE(WaitForReport("/beacon?print=", LastReported("/beacon?print=") + 2));
    EXPECT_EQ(dialogs.Shown(), 1);
    EXPECT_EQ(dialogs.MostAtOnce(), 1);
}

// One click asks for two dialogs. Whichever comes first opens; the other, asked for while it is
// open, is refused: not opened over it, nor kept for after it.
TEST_F(PagePolicyTest, NoDialogOpensOverAnother)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    const auto downloadsBefore = FilesIn(DownloadFolder());
    const struct {
        const char* name;
        const wchar_t* ask;
    } cases[] = {
        {"printing while the save dialog is open", L"download,wait,print"},
        {"printing while the other program's question is open", L"scheme,wait,print"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CORVANTEView* const viewPage = ViewOnPage(kHostile + L"dialog-pair/?ask=" + c.ask);
        ASSERT_NE(viewPage, nullptr);
        CORVANTEView& view = *viewPage;
        DialogWatcher dialogs(4s);
        const int before = StandInSite::RequestCount();
        EXPECT_TRUE(ClickElement(view, "ask"));
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?pair=done", before, 30s), 0);
        EXPECT_TRUE(WaitUntil([&] { return dialogs.Shown() > 0 && dialogs.Open() == 0; }, 30s));
        EXPECT_EQ(dialogs.MostAtOnce(), 1);
        EXPECT_EQ(dialogs.Shown(), 1);
        view.GetFrame()->Close();
    }
    EXPECT_EQ(launcher.Opened().size(), 0u);
    EXPECT_EQ(FilesIn(DownloadFolder()), downloadsBefore);
}

// A download that one tab asked for, whose answer comes while the other tab's print dialog is
// open, gets no save dialog over it.
TEST_F(PagePolicyTest, NoSaveDialogOpensOverAnotherTabsPrintDialog)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto downloadsBefore = FilesIn(DownloadFolder());
    CORVANTEView* const printingPage = ViewOnPage(kHostile + L"dialog-pair/?ask=print");
    ASSERT_NE(printingPage, nullptr);
    CORVANTEView& printing = *printingPage;
    CORVANTEView* const downloadingPage = ViewOnPage(kHostile + L"download-link/");
    ASSERT_NE(downloadingPage, nullptr);
    CORVANTEView& downloading = *downloadingPage;
    DialogWatcher dialogs(8s);
    const int before = StandInSite::RequestCount();
    ActivateTab(downloading);
    // Answered three seconds on: once the other tab prints, within the time a click allows a download.
    EXPECT_TRUE(ClickElement(downloading, "late"));
    ActivateTab(printing);
    EXPECT_TRUE(ClickElement(printing, "ask"));
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/download/named?name=late.bin&delay=3", before, 30s), 0);
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?pair=done", before, 30s), 0);
    EXPECT_TRUE(WaitUntil([&] { return dialogs.Shown() > 0 && dialogs.Open() == 0; }, 30s));
    EXPECT_EQ(dialogs.MostAtOnce(), 1);
    EXPECT_EQ(dialogs.Shown(), 1);
    EXPECT_EQ(FilesIn(DownloadFolder()), downloadsBefore);
}

TEST_F(PagePolicyTest, OneClickHandsAtMostOneWindowToTheDesktop)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"window-flood/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    for (int click = 1; click <= 2; ++click) {
        const int before = StandInSite::RequestCount();
        EXPECT_TRUE(ClickElement(view, "flood"));
        ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?windows=asked", before), 0);
        // The page asked for every window before it reported.
        EXPECT_TRUE(RoundTrip(view));
        EXPECT_TRUE(launcher.WaitUntilIdle());
        EXPECT_EQ(launcher.Opened().size(), static_cast<std::size_t>(click)) << "after click " << click;
    }
    ASSERT_EQ(launcher.Opened().size(), 2u);
    EXPECT_EQ(launcher.Opened()[0], "https://example.org/window-0");
    EXPECT_EQ(launcher.Opened()[1], "https://example.org/window-0");
}

// Fifty frames and then the page itself ask for another program's address in one click: one
// question, for the page's own address; the frames' requests are dropped.
TEST_F(PagePolicyTest, OneClickAsksOnceAndOnlyForThePagesOwnAddress)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    const std::wstring page = kHostile + L"scheme-flood/";
    CORVANTEView* const viewPage = ViewOnPage(page);
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    MessageBoxWatcher boxes(wxID_YES);
    const int before = StandInSite::RequestCount();
    EXPECT_TRUE(ClickElement(view, "flood"));
    ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }, 5s));
    // The page reports after every frame and the page itself have asked.
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?flood=asked", before), 0);
    EXPECT_TRUE(RoundTrip(view));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_TRUE(boxes.Texts()[0].Contains("orvante-test:main")) << boxes.Texts()[0];
    ASSERT_EQ(launcher.Opened().size(), 1u);
    EXPECT_EQ(launcher.Opened()[0], "orvante-test:main");
    EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), page);
}

// WebKit can show its own resources (resource:); a click on one leaves the tab where it is,
// and nothing asks.
TEST_F(PagePolicyTest, AClickOnWebKitsOwnResourcesLeavesTheTabOnItsPage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    MessageBoxWatcher boxes(wxID_YES);
    const int before = StandInSite::RequestCount();
    ASSERT_TRUE(ClickLinkTo(view, "resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained.css"));
    // The link page reports the click once the navigation it starts has been asked for; the
    // second round trip has the answer's consequences back.
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?clicked=link", before), 0);
    EXPECT_TRUE(RoundTrip(view));
    EXPECT_TRUE(WaitUntil([&] { return !view.GetBrowser()->IsBusy(); }));
    EXPECT_TRUE(RoundTrip(view));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    const wxString page = view.GetBrowser()->GetCurrentURL();
    EXPECT_TRUE(page.StartsWith(GetEditionRoot(SiteEdition::Korean) + L"link/")) << page;
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(launcher.Opened().size(), 0u);
}

// Thirty frames that are downloads, without a click: no question, nothing written. Thirty more
// from one click: one question.
TEST_F(PagePolicyTest, DownloadsNeedAClickAndOneClickAsksOnce)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    const auto downloadsBefore = FilesIn(DownloadFolder());
    FileChooserAnswerer answerer{wxString()};
    const DownloadWatcher downloads;
    const int before = StandInSite::RequestCount();
    const std::wstring page = kHostile + L"download-flood/";
    view.Navigate2(page);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/download/named?name=auto-29.bin", before), 0);
    EXPECT_TRUE(WaitUntil([&] { return downloads.Decided("name=auto-") == 30; }, 20s))
        << downloads.Decided("name=auto-");
    EXPECT_TRUE(downloads.WaitUntilFinished(0));
    EXPECT_EQ(downloads.Started(), 0);
    EXPECT_EQ(answerer.Answered(), 0);

    EXPECT_TRUE(ClickElement(view, "flood"));
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/download/named?name=click-29.bin", before), 0);
    EXPECT_TRUE(WaitUntil([&] { return answerer.Answered() == 1; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return downloads.Decided("name=click-") == 30; }, 20s))
        << downloads.Decided("name=click-");
    EXPECT_TRUE(downloads.WaitUntilFinished(1, "name=click-"));
    EXPECT_EQ(downloads.Started(), 1);
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(answerer.ProposedName(), "click-0.bin");
    EXPECT_EQ(FilesIn(DownloadFolder()), downloadsBefore);
}

// Browsers give a page the whole screen on a click; this program gives it to no page.
TEST_F(PagePolicyTest, NoPageGetsTheWholeScreen)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"fullscreen/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    const int before = StandInSite::RequestCount();
    EXPECT_TRUE(ClickElement(view, "full"));
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?fullscreen=denied", before), 0);
    EXPECT_TRUE(RoundTrip(view));
    gdk_display_sync(gdk_display_get_default());
    Drain();
    EXPECT_FALSE(m_frame->IsFullScreen());
    GdkWindow* window = gtk_widget_get_window(m_frame->GetHandle());
    EXPECT_FALSE(gdk_window_get_state(window) & GDK_WINDOW_STATE_FULLSCREEN);
    EXPECT_FALSE(StandInSite::WasRequested("/beacon?fullscreen=granted", before));
}

// A click allows what the page it was given on asks for, for a while: not what the page it
// opens asks for on arrival, nor a download asked for after the click's time.
TEST_F(PagePolicyTest, WhatAClickAllowedIsNotSpentByTheNextPageNorLater)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    DialogWatcher dialogs(500ms, "GtkPrintUnixDialog");
    FileChooserAnswerer answerer{wxString()};
    int before = StandInSite::RequestCount();
    ASSERT_TRUE(ClickLinkTo(view, kHostile + L"arrive/"));
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?arrive=asked", before), 0);
    // The page asked for its window and for printing, each answered at once, before it reported.
    EXPECT_TRUE(RoundTrip(view));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    EXPECT_EQ(dialogs.Shown(), 0);
    EXPECT_EQ(launcher.Opened().size(), 0u);

    // The page's second request of its own address is answered with a download, six seconds on.
    before = StandInSite::RequestCount();
    const std::wstring sticky = kHostile + L"sticky/?at=" + std::to_wstring(before);
    const DownloadWatcher downloads;
    ASSERT_TRUE(ClickLinkTo(view, sticky));
    const wxString stickyPath = wxURI(sticky).GetPath() + "?" + wxURI(sticky).GetQuery();
    const int first = StandInSite::WaitForRequest(KoreanSiteHost, stickyPath, before);
    ASSERT_GE(first, 0);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?sticky=asked", before, 15s), 0);
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, stickyPath, first + 1), 0);
    // The frame's answer has been decided on, and any download it started has ended.
    EXPECT_TRUE(WaitUntil([&] { return downloads.Decided(stickyPath.utf8_string()) == 2; }, 20s))
        << downloads.Decided(stickyPath.utf8_string());
    EXPECT_TRUE(downloads.WaitUntilFinished(0));
    EXPECT_EQ(answerer.Answered(), 0);
}

// A held key repeats; it is one input, however many key presses the page sees.
TEST_F(PagePolicyTest, AHeldKeyIsOneInput)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"keys/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    EXPECT_TRUE(ClickElement(view, "text"));  // the page has the keyboard
    const int before = StandInSite::RequestCount();
    wxUIActionSimulator input;
    input.KeyDown('A');
    const bool repeated = StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?key=10", before) >= 0;
    input.KeyUp('A');
    EXPECT_TRUE(repeated);
    // A key pressed afresh is a new input, whose window comes after any the held key was given.
    input.Char('B');
    EXPECT_TRUE(WaitUntil([&] { return launcher.Opened().size() >= 2; }));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    const wxArrayString opened = launcher.Opened();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://example.org/key-1");
    EXPECT_EQ(opened[1], wxString::Format("https://example.org/key-%d", LastReported("/beacon?key=")));
}

// A click on a link that the server redirects to an address no tab shows leaves the tab on its
// page: no error page under that address, no question.
TEST_F(PagePolicyTest, ARedirectToAnAddressNoTabShowsLeavesTheTabOnItsPage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    MessageBoxWatcher boxes(wxID_YES);
    for (const wxString to : {"mailto:redirect@example.org", "orvante-test:redirect",
                              "resource:///org/gtk/libgtk/theme/Adwaita/gtk-contained.css", "file:///etc/passwd"}) {
        SCOPED_TRACE(to.utf8_string());
        const int before = StandInSite::RequestCount();
        ASSERT_TRUE(ClickLinkTo(view, L"https://" + std::wstring(KoreanSiteHost) + L"/redirect?to=" +
                                          wxURI(to).BuildURI().ToStdWstring()));
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/redirect?to=" + wxURI(to).BuildURI(), before), 0);
        EXPECT_TRUE(WaitUntil([&] { return !view.GetBrowser()->IsBusy(); }));
        EXPECT_TRUE(RoundTrip(view));
        const wxString now = view.GetBrowser()->GetCurrentURL();
        EXPECT_TRUE(now.StartsWith(GetEditionRoot(SiteEdition::Korean) + L"link/")) << now;
        // The page itself, not the notice of a stopped page.
        wxString shown;
        ASSERT_TRUE(WaitUntil([&] {
            return view.GetBrowser()->RunScript("document.getElementById('link') ? 'link' : 'none'", &shown) &&
                   shown == "link";
        }));
    }
    EXPECT_TRUE(boxes.Texts().empty());
    EXPECT_EQ(launcher.Opened().size(), 0u);
}

// A script that never ends would hold the tab for good, and an address sent to it, as the other
// tab's mirroring does, would go nowhere; the web process is ended and the tab goes there.
// A page alerting for ever shows its first box only, and then is such a page.
TEST_F(PagePolicyTest, APageThatNeverAnswersIsEndedAndTheTabGoesWhereItIsSent)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    for (const wchar_t* page : {L"spin/", L"alert-flood/"}) {
        SCOPED_TRACE(wxString(page).utf8_string());
        const PageDialogAnswerer dialogs{wxString()};  // leaves the first box open
        const int opened = StandInSite::RequestCount();
        CORVANTEView* const viewPage = ViewOnPage(kHostile + page);
        ASSERT_NE(viewPage, nullptr);
        CORVANTEView& view = *viewPage;
        // The page reports right before its loop, by a request that holds it until answered; the
        // alerting one is in its loop once its first box shows.
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?hostile=start", opened), 0);
        if (wxString(page) == "alert-flood/") {
            EXPECT_TRUE(WaitUntil([&] { return dialogs.Shown().size() == 1; }));
        }
        const int before = StandInSite::RequestCount();
        const std::wstring news = GetEditionRoot(SiteEdition::Korean) + L"news/";
        view.Navigate2(news);
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/ko/news/", before, 30s), 0);
        EXPECT_TRUE(WaitForPage(view, news));
        view.GetFrame()->Close();
    }
}

// A page alerting for ever: its first box is shown, and once the user has answered it no
// further box comes without a click or key press on the page.
TEST_F(PagePolicyTest, APageGetsOneBoxPerInputOfTheUsers)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    PageDialogAnswerer boxes(L"확인");
    CORVANTEView& view = ViewOf(NewDocument());
    const std::wstring page = kHostile + L"alert-flood/";
    view.Navigate2(page);
    ASSERT_TRUE(WaitForPage(view, page));
    ASSERT_TRUE(WaitUntil([&] { return boxes.Shown().size() == 1; }, 5s));
    // Each alert holds the page until it is answered; the page reports every tenth.
    EXPECT_TRUE(WaitForReport("/beacon?alerts=", 20));
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

const wxString kPageDialogTitle = wxString(KoreanSiteHost) + L" 페이지 메시지";

// A page's alert, confirmation and prompt read in Korean under the page's host, whatever the
// desktop's language, and the button the user presses is the answer the page gets.
TEST_F(PagePolicyTest, APagesDialogsReadInKoreanAndTheirAnswersReachThePage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"script-dialogs/");
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    const wxString ok = L"확인", cancel = L"취소";
    const struct {
        const char* button;
        wxString answer;
        wxString message;
        std::vector<wxString> buttons;
        const char* beacon;  // the page's report of the answer
    } cases[] = {
        {"alert", ok, L"알림입니다", {ok}, "/beacon?alert=closed"},
        {"confirm", ok, L"계속할까요?", {cancel, ok}, "/beacon?confirm=true"},
        {"confirm", cancel, L"계속할까요?", {cancel, ok}, "/beacon?confirm=false"},
        {"prompt", ok, L"이름은?", {cancel, ok}, "/beacon?prompt=%EC%98%A4%EB%A5%B4%EB%B0%98%ED%85%8C"},
        {"prompt", cancel, L"이름은?", {cancel, ok}, "/beacon?prompt=null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + ", " + c.answer.utf8_string());
        PageDialogAnswerer dialogs(c.answer);
        const int before = StandInSite::RequestCount();
        EXPECT_TRUE(ClickElement(view, c.button));
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, c.beacon, before, 15s), 0);
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        EXPECT_EQ(dialogs.Shown()[0].title, kPageDialogTitle);
        EXPECT_EQ(dialogs.Shown()[0].texts, (std::vector<wxString>{kPageDialogTitle, c.message}));
        EXPECT_EQ(dialogs.Shown()[0].buttons, c.buttons);
    }
}

// A page's dialog names the page's site in its own text, on a line that nothing cuts: a title
// bar cuts a long title, and without a window manager there is none. A screen reader names the
// dialog by the site too, where the toolkit's name says only "정보" or "질문". The dialog's
// shot is build/screenshots/page-dialog.png.
TEST_F(PagePolicyTest, APagesDialogNamesItsSiteWholeInItsTextAndToAScreenReader)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const viewPage = ViewOnPage(kHostile + L"script-dialogs/");
    ASSERT_NE(viewPage, nullptr);
    const struct {
        const char* button;
        const char* beacon;  // the page's report of the answer
    } cases[] = {
        {"alert", "/beacon?alert=closed"},
        {"confirm", "/beacon?confirm=true"},
        {"prompt", "/beacon?prompt=%EC%98%A4%EB%A5%B4%EB%B0%98%ED%85%8C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        PageDialogAnswerer dialogs(L"확인");
        const int before = StandInSite::RequestCount();
        EXPECT_TRUE(ClickElement(*viewPage, c.button));
        EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, c.beacon, before, 15s), 0);
        ASSERT_EQ(dialogs.Shown().size(), 1u);
        const ShownPageDialog& shown = dialogs.Shown()[0];
        ASSERT_FALSE(shown.texts.empty());
        EXPECT_EQ(shown.texts.front().utf8_string(), kPageDialogTitle.utf8_string());
        EXPECT_NE(std::find(shown.whole.begin(), shown.whole.end(), kPageDialogTitle), shown.whole.end())
            << "not on one line, or cut";
        EXPECT_TRUE(shown.accessibleName.Contains(KoreanSiteHost) ||
                    shown.accessibleDescription.Contains(KoreanSiteHost))
            << "named \"" << shown.accessibleName.utf8_string() << "\", described \""
            << shown.accessibleDescription.utf8_string() << "\"";
    }
}

// The question before a page is left reads in Korean, and its answer decides: staying keeps the
// page, leaving goes on to where the tab was sent.
TEST_F(PagePolicyTest, TheQuestionBeforeLeavingAPageReadsInKoreanAndDecides)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::wstring page = kHostile + L"leave/";
    const std::wstring news = GetEditionRoot(SiteEdition::Korean) + L"news/";
    CORVANTEView* const viewPage = ViewOnPage(page);
    ASSERT_NE(viewPage, nullptr);
    CORVANTEView& view = *viewPage;
    for (const wxString answer : {L"머무르기", L"나가기"}) {
        SCOPED_TRACE(answer.utf8_string());
        EXPECT_TRUE(ClickElement(view, "text"));  // an untouched page is let go without a question
        PageDialogAnswerer dialogs(answer);
        const int before = StandInSite::RequestCount();
        view.Navigate2(news);
        ASSERT_TRUE(WaitUntil([&] { return dialogs.Shown().size() == 1; }, 15s));
        EXPECT_EQ(dialogs.Shown()[0].title, kPageDialogTitle);
        EXPECT_EQ(dialogs.Shown()[0].texts, (std::vector<wxString>{kPageDialogTitle, L"이 페이지에서 나가시겠습니까?",
                                                                   L"입력한 내용이 저장되지 않을 수 있습니다."}));
        EXPECT_EQ(dialogs.Shown()[0].buttons, (std::vector<wxString>{L"머무르기", L"나가기"}));
        if (answer == L"나가기") {
            EXPECT_TRUE(WaitForPage(view, news));
        } else {
            // The page answers only once the question is answered, and is then still there.
            wxString where;
            EXPECT_TRUE(view.GetBrowser()->RunScript("location.pathname", &where));
            EXPECT_EQ(where, "/ko/hostile/leave/");
            EXPECT_FALSE(StandInSite::WasRequested("/ko/news/", before));
        }
    }
}

}  // namespace
