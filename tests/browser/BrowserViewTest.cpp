#include "BrowserFixture.h"
#include "FakeLauncher.h"
#include "PageInput.h"
#include "PrintDialogAnswerer.h"

#include "GuiTest.h"
#include "MessageBoxWatcher.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "desktop/PrintChoices.h"
#include "pairing/SiteHosts.h"
#include "res/Resource.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>
#include <wx/aui/tabmdi.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/infobar.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/webview.h>

#include <algorithm>
#include <cstdlib>

namespace {

const std::wstring kKoreanRoot = GetEditionRoot(SiteEdition::Korean);

using BrowserViewTest = BrowserFixture;

TEST_F(BrowserViewTest, ACompletedNavigationIsMirroredIntoTheOtherEdition)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = ArmedPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;

    int before = StandInSite::RequestCount();
    korean.Navigate2(kKoreanRoot + L"news/");
    const int own = StandInSite::WaitForRequest(KoreanSiteHost, "/ko/news/", before);
    ASSERT_GE(own, 0);
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/news/", before), 0);
    EXPECT_TRUE(WaitForUrl(english, GetEditionRoot(SiteEdition::English) + L"news/"));
    // The English view's completion was the echo: the Korean view stays where it is.
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));
    // A bounce would have sent the Korean view to /ko/news/ again before the next move's mirror.
    before = StandInSite::RequestCount();
    korean.Navigate2(kKoreanRoot + L"search/");
    EXPECT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/en/search/", before), 0);
    EXPECT_TRUE(WaitForUrl(english, GetEditionRoot(SiteEdition::English) + L"search/"));
    EXPECT_FALSE(StandInSite::WasRequested("/ko/news/", own + 1));
    EXPECT_EQ(korean.GetBrowser()->GetCurrentURL(), kKoreanRoot + L"search/");
    EXPECT_TRUE(WaitUntil([&] { return m_pairing->KoreanEcho() == 0 && m_pairing->EnglishEcho() == 0; }));
}

// A view sent on the moment it opens, before its start page has come (a link followed at once, a
// mirrored move into a tab still starting), gets there with the web process it started with. A
// new view each time: the view's first moments are the case, and it came out wrong in about one
// view in twenty.
TEST_F(BrowserViewTest, AViewSentOnAsItOpensGetsThereWithItsOwnWebProcess)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        wxDocument* doc = NewDocument();
        CORVANTEView& view = ViewOf(doc);
        int ended = 0;
        auto* native = static_cast<WebKitWebView*>(view.GetBrowser()->GetNativeBackend());
        const auto count =
            +[](WebKitWebView*, WebKitWebProcessTerminationReason, gpointer n) { ++*static_cast<int*>(n); };
        g_signal_connect(native, "web-process-terminated", G_CALLBACK(count), &ended);
        const std::wstring page = kKoreanRoot + L"news/?view=" + std::to_wstring(i);
        view.Navigate2(page);
        EXPECT_TRUE(WaitForPage(view, page));
        EXPECT_EQ(ended, 0);
        g_signal_handlers_disconnect_by_data(native, &ended);
        m_manager->CloseDocument(doc, true);
    }
}

TEST_F(BrowserViewTest, NewWindowRequestsReachTheDesktopBrowserForHttpAddressesOnly)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    view.Navigate2(kKoreanRoot + L"popups/");
    ASSERT_TRUE(WaitForPage(view, kKoreanRoot + L"popups/"));

    // window.open() from a click: WebKit's "create" signal, which wx's own handler turns into an abort.
    for (const char* kind : {"javascript", "data", "file", "about", "custom", "https"})
        EXPECT_TRUE(ClickElement(view, wxString("open-") + kind));
    // Links with target="_blank".
    for (const char* kind : {"javascript", "data", "custom", "http"})
        EXPECT_TRUE(ClickElement(view, wxString("blank-") + kind));

    // The last click's is the last hand-over: any other would have been handed over before it.
    EXPECT_TRUE(WaitUntil([&] { return launcher.Opened().size() >= 2; }, std::chrono::seconds(5)));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    const wxArrayString opened = launcher.Opened();
    ASSERT_EQ(opened.size(), 2u) << opened.size();
    EXPECT_EQ(opened[0], wxString("https://example.org/from-https"));
    EXPECT_EQ(opened[1], wxString("http://example.org/from-http"));
    EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), kKoreanRoot + L"popups/");
}

// The labels of the menus popped up now, read off their GTK menus; empty while none shows.
std::vector<wxString> ShownMenuLabels()
{
    std::vector<wxString> labels;
    GList* windows = gtk_window_list_toplevels();
    for (GList* window = windows; window != nullptr; window = window->next) {
        auto* popup = GTK_WIDGET(window->data);
        if (!gtk_widget_get_visible(popup) || gtk_window_get_window_type(GTK_WINDOW(popup)) != GTK_WINDOW_POPUP)
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(popup));
        if (menu == nullptr || !GTK_IS_MENU(menu))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* item = items; item != nullptr; item = item->next)
            if (GTK_IS_MENU_ITEM(item->data) && !GTK_IS_SEPARATOR_MENU_ITEM(item->data) &&
                gtk_widget_get_visible(GTK_WIDGET(item->data)))
                if (const char* label = gtk_menu_item_get_label(GTK_MENU_ITEM(item->data)))
                    labels.push_back(wxString::FromUTF8(label));
        g_list_free(items);
    }
    g_list_free(windows);
    return labels;
}

bool HasHangul(const wxString& text)
{
    return std::any_of(text.begin(), text.end(), [](wxUniChar c) { return c >= 0xAC00 && c <= 0xD7A3; });
}

TEST_F(BrowserViewTest, TheContextMenusNewWindowItemKeepsTheProcessAlive)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));

    // Choose "Open Link in New Window" from the menu the right click brings up.
    auto* native = static_cast<WebKitWebView*>(view.GetBrowser()->GetNativeBackend());
    GAction* openInNewWindow = nullptr;
    auto find = +[](WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer found) {
        for (GList* item = webkit_context_menu_get_items(menu); item != nullptr; item = item->next) {
            auto* entry = static_cast<WebKitContextMenuItem*>(item->data);
            if (webkit_context_menu_item_get_stock_action(entry) == WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW)
                *static_cast<GAction**>(found) = G_ACTION(g_object_ref(webkit_context_menu_item_get_gaction(entry)));
        }
        return FALSE;  // the menu shows as usual
    };
    const gulong handler = g_signal_connect(native, "context-menu", G_CALLBACK(find), &openInNewWindow);
    EXPECT_TRUE(ClickElement(view, "news", wxMOUSE_BTN_RIGHT));
    ASSERT_TRUE(
        WaitUntil([&] { return openInNewWindow != nullptr && !ShownMenuLabels().empty(); }, std::chrono::seconds(5)));
    g_action_activate(openInNewWindow, nullptr);
    g_object_unref(openInNewWindow);
    g_signal_handler_disconnect(native, handler);
    EXPECT_TRUE(WaitUntil([&] { return launcher.Opened().size() == 1; }, std::chrono::seconds(5)));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    ASSERT_EQ(launcher.Opened().size(), 1u);
    EXPECT_EQ(launcher.Opened()[0], kKoreanRoot + L"news/");
}

// Whatever a right click lands on, its menu reads in Korean: WebKit's own Korean catalogue
// leaves some items in English (Back, Forward, Stop, Cut, Paste, Select All...).
TEST_F(BrowserViewTest, TheContextMenuReadsInKoreanWhereverItOpens)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView* const gamePage = ViewOnPage(GetStartPage(SiteEdition::Korean));
    ASSERT_NE(gamePage, nullptr);
    CORVANTEView& game = *gamePage;
    CORVANTEView* const formPage = ViewOnPage(kKoreanRoot + L"form/");
    ASSERT_NE(formPage, nullptr);
    CORVANTEView& form = *formPage;
    const struct {
        const char* name;
        CORVANTEView& view;
        const char* element;
        const char* select;  // a script run first
    } cases[] = {
        {"the page", game, "text", "window.getSelection().removeAllRanges(); 'ok'"},
        {"a link", game, "news", "'ok'"},
        {"selected text", game, "text",
         "window.getSelection().selectAllChildren(document.getElementById('text')); 'ok'"},
        {"a text field", form, "field", "document.getElementById('field').select(); 'ok'"},
    };
    wxUIActionSimulator input;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActivateTab(c.view);
        ASSERT_TRUE(c.view.GetBrowser()->RunScript(c.select));
        EXPECT_TRUE(ClickElement(c.view, c.element, wxMOUSE_BTN_RIGHT));
        // The menu shows before its items are all filled in.
        WaitUntil(
            [] {
                const std::vector<wxString> shown = ShownMenuLabels();
                return shown.size() >= 2 && std::all_of(shown.begin(), shown.end(), HasHangul);
            },
            std::chrono::seconds(5));
        const std::vector<wxString> labels = ShownMenuLabels();
        EXPECT_GE(labels.size(), 2u);
        for (const wxString& label : labels)
            EXPECT_TRUE(HasHangul(label)) << label.utf8_string();
        input.Char(WXK_ESCAPE);
        ASSERT_TRUE(WaitUntil([] { return ShownMenuLabels().empty(); }, std::chrono::seconds(5)));
    }
}

TEST_F(BrowserViewTest, CopyIsEnabledOnlyWithASelection)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    auto copyEnabled = [&] {
        wxUpdateUIEvent update(ID_EDIT_COPY);
        view.ProcessEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(copyEnabled());
    // The answer changes only when the page gives one: yes once text is selected, and no again,
    // an answer rather than the state before any, once the selection is gone.
    ASSERT_TRUE(
        view.GetBrowser()->RunScript("window.getSelection().selectAllChildren(document.getElementById('text')); 'ok'"));
    EXPECT_TRUE(WaitUntil(copyEnabled, std::chrono::seconds(5)));
    ASSERT_TRUE(view.GetBrowser()->RunScript("window.getSelection().removeAllRanges(); 'ok'"));
    EXPECT_TRUE(WaitUntil([&] { return !copyEnabled(); }, std::chrono::seconds(5)));
}

TEST_F(BrowserViewTest, TheStatusBarShowsTheLinkUnderThePointer)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    wxUIActionSimulator input;
    const wxPoint link = ElementCentre(view, "news");
    // Two motions, so that the pointer moves onto the link rather than appearing there.
    input.MouseMove(link - wxPoint(3, 3));
    WaitUntil([&] { return wxGetMousePosition() == link - wxPoint(3, 3); });
    Drain();
    input.MouseMove(link);
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetStatusBar()->GetStatusText(0) == kKoreanRoot + L"news/"; },
                          std::chrono::seconds(5)));
    input.MouseMove(view.GetBrowser()->GetScreenPosition() + wxPoint(600, 500));
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetStatusBar()->GetStatusText(0) == wxString(L"준비"); },
                          std::chrono::seconds(5)));
}

// The notice bar above `view`'s page, and the text it shows; null when the view has none.
wxInfoBar* NoticeOf(CORVANTEView& view)
{
    for (wxWindow* child : view.GetFrame()->GetChildren())
        if (auto* notice = dynamic_cast<wxInfoBar*>(child))
            return notice;
    return nullptr;
}

wxString NoticeText(wxInfoBar& notice)
{
    GtkWidget* area = gtk_info_bar_get_content_area(GTK_INFO_BAR(notice.GetHandle()));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    wxString text;
    if (children != nullptr && GTK_IS_LABEL(children->data))
        text = wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(children->data)));
    g_list_free(children);
    return text;
}

// A move mirrored to a page the English edition lacks: the English tab says so, and its way back
// takes it alone, the Korean tab staying where it is. A missing page that was not mirrored to
// says nothing.
TEST_F(BrowserViewTest, AMirroredMoveToAMissingPageSaysSoAndTheWayBackMovesThatTabAlone)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = ArmedPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    // No notice is there before one is needed, not even a hidden one that a reader could find.
    EXPECT_EQ(NoticeOf(english), nullptr);

    const std::wstring missing = GetEditionRoot(SiteEdition::English) + L"only-kr/";
    korean.Navigate2(kKoreanRoot + L"only-kr/");
    ASSERT_TRUE(WaitForPage(english, missing));
    wxInfoBar* notice = NoticeOf(english);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(NoticeText(*notice), L"이 페이지는 영어판 사이트에 없습니다: " + missing);
    ASSERT_TRUE(WaitForPage(korean, kKoreanRoot + L"only-kr/"));

    // The button, as GTK reports its press, after the reader has taken a moment.
    m_host->Skip(std::chrono::seconds(1));
    gtk_info_bar_response(GTK_INFO_BAR(notice->GetHandle()), wxID_OK);
    // Its commit has been handled when its address is the view's: nothing was sent on from it.
    ASSERT_TRUE(WaitUntil([&] { return english.GetLocationURL() == GetStartPage(SiteEdition::English); }));
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(m_pairing->KoreanEcho(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    ASSERT_TRUE(WaitForPage(english, GetStartPage(SiteEdition::English)));
    EXPECT_EQ(korean.GetLocationURL(), kKoreanRoot + L"only-kr/");

    // Sent there by itself, the English tab mirrors its move and shows no notice.
    english.Navigate2(missing);
    ASSERT_TRUE(WaitForPage(english, missing));
    ASSERT_TRUE(RoundTrip(english));
    EXPECT_FALSE(notice->IsShown());
}

// However long the missing page's address runs without a break (a session token, a long query),
// the notice keeps its button in view and gives up the middle of its text, which is whole in its
// tooltip and for a screen reader; it stays while the page moves to a part of itself, and goes
// when the page moves to another address.
TEST_F(BrowserViewTest, TheMissingPageNoticeKeepsItsButtonAndStaysUntilThePageIsLeft)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto pair = ArmedPair();
    ASSERT_TRUE(pair);
    auto& [korean, english] = *pair;
    const std::wstring query = L"?token=" + std::wstring(128, L'f') + L"&q=" + std::wstring(20000, L'x');
    const std::wstring missing = GetEditionRoot(SiteEdition::English) + L"only-kr/" + query;
    korean.Navigate2(kKoreanRoot + L"only-kr/" + query);
    ASSERT_TRUE(WaitForPage(english, missing));
    ActivateTab(english);
    wxInfoBar* notice = NoticeOf(english);
    ASSERT_NE(notice, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return notice->IsShownOnScreen(); }));
    const wxString said = L"이 페이지는 영어판 사이트에 없습니다: " + missing;

    // Every child of the bar, the button among them, lies within the window's width.
    Drain();
    GtkWidget* bar = notice->GetHandle();
    const int width = english.GetFrame()->GetClientSize().GetWidth();
    std::vector<GtkWidget*> widgets{gtk_info_bar_get_content_area(GTK_INFO_BAR(bar)),
                                    gtk_info_bar_get_action_area(GTK_INFO_BAR(bar))};
    GList* buttons = gtk_container_get_children(GTK_CONTAINER(widgets[1]));
    ASSERT_NE(buttons, nullptr);
    widgets.push_back(GTK_WIDGET(buttons->data));
    g_list_free(buttons);
    for (GtkWidget* widget : widgets) {
        int right = 0, top = 0;
        ASSERT_TRUE(
            gtk_widget_translate_coordinates(widget, bar, gtk_widget_get_allocated_width(widget), 0, &right, &top));
        EXPECT_LE(right, width) << G_OBJECT_TYPE_NAME(widget);
        EXPECT_GT(gtk_widget_get_allocated_width(widget), 0) << G_OBJECT_TYPE_NAME(widget);
    }
    GtkWidget* area = widgets[0];
    GList* labels = gtk_container_get_children(GTK_CONTAINER(area));
    ASSERT_NE(labels, nullptr);
    GtkWidget* label = GTK_WIDGET(labels->data);
    g_list_free(labels);
    gchar* tooltip = gtk_widget_get_tooltip_text(label);
    EXPECT_EQ(wxString::FromUTF8(tooltip != nullptr ? tooltip : ""), said);
    g_free(tooltip);
    EXPECT_EQ(wxString::FromUTF8(atk_object_get_description(gtk_widget_get_accessible(label))), said);

    ASSERT_TRUE(english.GetBrowser()->RunScript("location.hash = 'part'; 'ok'"));
    // The view has handled a move within the page once it tells the move's address.
    ASSERT_TRUE(WaitUntil([&] { return english.GetLocationURL() == missing + L"#part"; }));
    EXPECT_TRUE(notice->IsShown()) << "a move to a part of the page leaves the notice";
    ASSERT_TRUE(english.GetBrowser()->RunScript("history.pushState({}, '', '/en/elsewhere/'); 'ok'"));
    ASSERT_TRUE(
        WaitUntil([&] { return english.GetLocationURL() == GetEditionRoot(SiteEdition::English) + L"elsewhere/"; }));
    EXPECT_FALSE(notice->IsShown()) << "a move to another address takes it away";
}

// Addresses no tab shows: a click's request is put to the user in Korean and handed to the
// desktop only on Yes; the tab stays on its page, with no error page; a page asking by itself
// gets neither a question nor a hand-over.
TEST_F(BrowserViewTest, NonWebAddressesGoToTheDesktopOnlyWithTheUsersConsent)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    FakeLauncher launcher;
    CORVANTEView& view = ViewOf(NewDocument());
    const std::wstring page = kKoreanRoot + L"schemes/";
    view.Navigate2(page);
    ASSERT_TRUE(WaitForPage(view, page));
    {
        MessageBoxWatcher boxes(wxID_NO);
        EXPECT_TRUE(ClickElement(view, "mailto"));
        ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 1; }, std::chrono::seconds(5)));
        EXPECT_TRUE(ClickElement(view, "custom"));
        ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == 2; }, std::chrono::seconds(5)));
        EXPECT_TRUE(boxes.Texts()[0].Contains(L"\uB2E4\uB978 \uD504\uB85C\uADF8\uB7A8"));  // 다른 프로그램
        EXPECT_TRUE(boxes.Texts()[0].Contains("mailto:help@example.org?subject=orvante")) << boxes.Texts()[0];
        EXPECT_TRUE(boxes.Texts()[1].Contains("orvante-test:open?x=1")) << boxes.Texts()[1];
    }
    EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), page);
    wxString heading;
    EXPECT_TRUE(view.GetBrowser()->RunScript("document.getElementById('text').textContent", &heading));
    EXPECT_EQ(heading, L"\uB2E4\uB978 \uD504\uB85C\uADF8\uB7A8\uC73C\uB85C \uC5EC\uB294 \uC8FC\uC18C");

    {
        MessageBoxWatcher boxes(wxID_YES);
        EXPECT_TRUE(ClickElement(view, "mailto"));
        EXPECT_TRUE(WaitUntil([&] { return launcher.Opened().size() == 1; }, std::chrono::seconds(5)));
    }
    // What the No clicks handed over would have come before this one.
    EXPECT_TRUE(launcher.WaitUntilIdle());
    ASSERT_EQ(launcher.Opened().size(), 1u);
    EXPECT_EQ(launcher.Opened()[0], "mailto:help@example.org?subject=orvante");

    MessageBoxWatcher boxes(wxID_YES);
    const std::wstring unasked = kKoreanRoot + L"schemes-unasked/";
    view.Navigate2(unasked);
    ASSERT_TRUE(WaitForPage(view, unasked));
    // The page reports once it has tried; what it asked for has reached the program by then.
    EXPECT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?unasked=tried"), 0);
    EXPECT_TRUE(RoundTrip(view));
    EXPECT_TRUE(launcher.WaitUntilIdle());
    EXPECT_EQ(boxes.Texts().size(), 0u);
    EXPECT_EQ(launcher.Opened().size(), 1u);
    EXPECT_EQ(view.GetBrowser()->GetCurrentURL(), unasked);
}

// An address handed to the desktop that it cannot open, for want of a launcher or of a program
// for the address, says so in Korean with the address; one it opened says nothing.
TEST_F(BrowserViewTest, AnAddressTheDesktopCannotOpenSaysSo)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    using Outcome = FakeLauncher::Outcome;
    const struct {
        const char* name;
        Outcome outcome;
        const wchar_t* page;
        const char* element;
        const char* address;
        std::size_t boxes;  // the question before an address of another program included
    } cases[] = {
        {"a new window, no launcher", Outcome::Missing, L"popups/", "blank-http", "http://example.org/from-http", 1},
        {"another program's address, no launcher", Outcome::Missing, L"schemes/", "mailto",
         "mailto:help@example.org?subject=orvante", 2},
        {"a new window, nothing to open it with", Outcome::FindsNoHandler, L"popups/", "blank-http",
         "http://example.org/from-http", 1},
        {"another program's address, opened", Outcome::Opens, L"schemes/", "mailto",
         "mailto:help@example.org?subject=orvante", 1},
    };
    CORVANTEView& view = ViewOf(NewDocument());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view.Navigate2(kKoreanRoot + c.page);
        ASSERT_TRUE(WaitForPage(view, kKoreanRoot + c.page));
        FakeLauncher launcher(c.outcome);
        MessageBoxWatcher boxes(wxID_YES);
        EXPECT_TRUE(ClickElement(view, c.element));
        if (c.outcome == Outcome::Opens) {
            ASSERT_TRUE(WaitUntil([&] { return launcher.Opened().size() == 1; }, std::chrono::seconds(5)));
            // A box would be up once the launcher's end has been heard and what it left dispatched.
            EXPECT_TRUE(launcher.WaitUntilIdle());
            Drain();
        } else {
            ASSERT_TRUE(WaitUntil([&] { return boxes.Texts().size() == c.boxes; }, std::chrono::seconds(5)));
        }
        EXPECT_EQ(launcher.Opened().size(), c.outcome == Outcome::Missing ? 0u : 1u);
        ASSERT_EQ(boxes.Texts().size(), c.boxes);
        const wxString& said = boxes.Texts().back();
        const bool saysNotOpened =
            said.Contains(L"\uC2DC\uC791\uD558\uC9C0 \uBABB\uD588\uC2B5\uB2C8\uB2E4");  // 시작하지 못했습니다
        EXPECT_EQ(saysNotOpened, c.outcome != Outcome::Opens) << said;
        EXPECT_TRUE(said.Contains(c.address)) << said;
    }
}

// What Print Setup chose is where each later print dialog and Print Setup start, for the run;
// a dialog cancelled leaves it as it was.
TEST_F(BrowserViewTest, PrintSetupsChoicesAreWhereTheNextPrintAndPrintSetupStart)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    CORVANTEView& view = ViewOf(NewDocument());
    ASSERT_TRUE(WaitForPage(view, GetStartPage(SiteEdition::Korean)));
    using Choice = PrintDialogAnswerer::Choice;
    const auto printSetup = [&] {
        CPrintChoices::OfRun().RunSetupDialog(GTK_WINDOW(m_frame->GetHandle()), L"\uC778\uC1C4 \uC124\uC815");
    };
    const auto print = [&] {
        wxCommandEvent command(wxEVT_MENU, ID_FILE_PRINT);
        view.ProcessEvent(command);
    };
    const struct {
        const char* name;
        std::function<void()> open;
        std::optional<Choice> choose;
        Choice shown;
    } steps[] = {
        {"Print Setup, choosing", printSetup, Choice{3, true}, {1, false}},
        {"the print dialog", print, std::nullopt, {3, true}},
        {"Print Setup again", printSetup, std::nullopt, {3, true}},
        {"the print dialog after a cancelled Print Setup", print, std::nullopt, {3, true}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        PrintDialogAnswerer answerer(step.choose);
        step.open();  // returns once the dialog is answered
        ASSERT_TRUE(answerer.Shown().has_value());
        EXPECT_EQ(answerer.Shown()->copies, step.shown.copies);
        EXPECT_EQ(answerer.Shown()->landscape, step.shown.landscape);
    }
}

}  // namespace
