#include "FakeLauncher.h"
#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "PageInput.h"
#include "SiteLog.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/EditionPairing.h"
#include "pairing/SiteHosts.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

namespace {

using namespace std::chrono_literals;

using MainFrameTest = MainFrameFixture;

// How many pixels of two pictures of one size differ by more than a shade in any channel.
int DifferingPixels(const wxImage& a, const wxImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += std::abs(a.GetRed(x, y) - b.GetRed(x, y)) > 8 ||
                         std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) > 8 ||
                         std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > 8;
    return differing;
}

std::string Text(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).utf8_string();
}

// How many pixels of `image` are dark: the text and links of a page, not its white background.
int DarkPixels(const wxImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            dark += std::min({image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)}) < 160;
    return dark;
}

// Where the window manager shows the frame of `window`, as the X server has it.
wxRect FrameExtents(const wxWindow& window)
{
    GdkRectangle frame{};
    if (GdkWindow* native = gtk_widget_get_window(window.GetHandle()))
        gdk_window_get_frame_extents(native, &frame);
    return wxRect(frame.x, frame.y, frame.width, frame.height);
}

TEST_F(MainFrameTest, TheToolbarAndTheDialogBarAreTwoBandsAlongTheTopToolbarFirst)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    wxAuiManager& bands = m_frame->GetBandManager();
    const wxAuiPaneInfo& toolbar = bands.GetPane(m_frame->GetToolBarBand());
    const wxAuiPaneInfo& dialogBar = bands.GetPane(m_frame->GetDialogBarBand());
    ASSERT_TRUE(toolbar.IsOk() && dialogBar.IsOk());
    EXPECT_EQ(toolbar.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(dialogBar.dock_direction, wxAUI_DOCK_TOP);
    EXPECT_EQ(toolbar.dock_row, dialogBar.dock_row);
    // The toolbar draws its own gripper; the manager draws the dialog bar's.
    EXPECT_TRUE(m_frame->GetToolBarBand()->GetGripperVisible());
    EXPECT_TRUE(dialogBar.HasGripper());
    const wxPoint toolbarAt = m_frame->GetToolBarBand()->GetScreenPosition();
    const wxPoint dialogBarAt = m_frame->GetDialogBarBand()->GetScreenPosition();
    EXPECT_LT(toolbarAt.x, dialogBarAt.x);
    EXPECT_NEAR(toolbarAt.y, dialogBarAt.y, 4);
    EXPECT_EQ(m_frame->GetToolBarBand()->GetToolCount(), 10u);
    EXPECT_EQ(m_frame->GetToolBarBand()->GetId(), AFX_IDW_TOOLBAR);
    EXPECT_EQ(m_frame->GetDialogBarBand()->GetId(), AFX_IDW_DIALOGBAR);
    EXPECT_EQ(m_frame->GetStatusBar()->GetId(), AFX_IDW_STATUS_BAR);
    auto* label = dynamic_cast<wxStaticText*>(m_frame->GetDialogBarBand()->GetChildren().front());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), wxString(L"TODO: 대화 상자 막대를 배치합니다."));
    EXPECT_EQ(m_frame->GetStatusBar()->GetFieldsCount(), 4);
}

TEST_F(MainFrameTest, AToolbarButtonShowsItsPromptWhileThePointerRestsOnIt)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
    EXPECT_EQ(Prompt(), wxString(L"준비"));
    wxAuiToolBar* bar = m_frame->GetToolBarBand();
    wxUIActionSimulator input;
    EXPECT_TRUE(SendUntil(
        [&] {
            const wxRect button = bar->GetToolRect(ID_FILE_NEW);
            input.MouseMove(m_frame->GetScreenPosition() + wxPoint(400, 400));
            input.MouseMove(bar->ClientToScreen(button.GetPosition() + wxPoint(button.width / 2, button.height / 2)));
        },
        [&] { return Prompt() == wxString(L"새 문서를 만듭니다."); }))
        << Prompt();
    EXPECT_EQ(bar->FindTool(ID_FILE_NEW)->GetShortHelp(), wxString(L"새로 만들기"));
    input.MouseMove(m_frame->GetScreenPosition() + wxPoint(400, 400));
    EXPECT_TRUE(WaitUntil([&] { return Prompt() == wxString(L"준비"); }, 5s)) << Prompt();
}

TEST_F(MainFrameTest, AHighlightedMenuItemShowsItsPromptAndTheLookItemsNone)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
    ASSERT_NO_FATAL_FAILURE(ActivateFrame());
    wxUIActionSimulator input;
    const auto altKey = [&](int key) {
        return [&input, key] {
            input.KeyDown(key, wxMOD_ALT);
            input.KeyUp(key, wxMOD_ALT);
        };
    };
    EXPECT_TRUE(SendUntil(altKey('F'), [&] { return Prompt() == wxString(L"새 문서를 만듭니다."); })) << Prompt();
    input.Char(WXK_DOWN);
    EXPECT_TRUE(WaitUntil([&] { return Prompt() == wxString(L"기존 문서를 엽니다."); }, 5s)) << Prompt();
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return Prompt() == wxString(L"준비"); }, 5s)) << Prompt();
    // Leaves the menu bar too, should it still have the keyboard. Keys are handled in the order
    // they come: the next one finds it done.
    input.Char(WXK_ESCAPE);

    // 보기(V) > 응용 프로그램 모양(A) > its first look: no prompt at all.
    EXPECT_TRUE(SendUntil(altKey('V'), [&] { return Prompt() == wxString(L"도구 모음을 표시하거나 숨깁니다."); }))
        << Prompt();
    input.Char(WXK_DOWN);
    input.Char(WXK_DOWN);
    input.Char(WXK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return Prompt().empty(); }, 5s)) << Prompt();
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return Prompt() == wxString(L"준비"); }, 5s)) << Prompt();
}

TEST_F(MainFrameTest, TheIndicatorsFollowTheLockKeys)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
    wxStatusBar* status = m_frame->GetStatusBar();
    const bool capsWasOn = wxGetKeyState(WXK_CAPITAL);
    wxUIActionSimulator input;
    input.Char(WXK_CAPITAL);
    EXPECT_TRUE(WaitUntil([&] { return status->GetStatusText(1) == (capsWasOn ? wxString() : wxString("CAP")); }, 5s));
    input.Char(WXK_CAPITAL);
    EXPECT_TRUE(WaitUntil([&] { return status->GetStatusText(1) == (capsWasOn ? wxString("CAP") : wxString()); }, 5s));
    const bool numWasOn = wxGetKeyState(WXK_NUMLOCK);
    input.Char(WXK_NUMLOCK);
    EXPECT_TRUE(WaitUntil([&] { return status->GetStatusText(2) == (numWasOn ? wxString() : wxString("NUM")); }, 5s));
    input.Char(WXK_NUMLOCK);
}

TEST_F(MainFrameTest, TheTitleNamesTheActiveDocumentFirst)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    // With no document yet, the 500 ms step's New makes the first, the Korean one.
    RunStartUpStep(IDT_OPEN_SECOND);
    ASSERT_EQ(m_manager->GetDocumentsVector().size(), 1u);
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString(L"오르반테 - ORVANTE"); }))
        << m_frame->GetTitle();
    EXPECT_EQ(m_frame->GetMenuBar()->GetMenuCount(), 5u);
    m_manager->CreateWindowOnActiveDocument();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString("Orvante:2 - ORVANTE"); }))
        << m_frame->GetTitle();
    m_manager->CloseDocuments();
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString("ORVANTE"); })) << m_frame->GetTitle();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
}

TEST_F(MainFrameTest, TheFrameTakesItsKeysEvenWhileAPageHasTheFocus)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(OpenBothEditions());
    CORVANTEView& view = *ViewOf(0);
    view.GetFrame()->SetFocus();
    m_frame->GetNotebook()->SetSelection(0);
    ASSERT_TRUE(
        WaitUntil([&] { return m_frame->GetNotebook()->GetSelection() == 0 && view.GetFrame()->IsShownOnScreen(); }));
    GtkWidget* page = GTK_WIDGET(view.GetBrowser()->GetNativeBackend());
    wxUIActionSimulator input;
    ASSERT_TRUE(SendUntil(
        [&] {
            input.MouseMove(view.GetBrowser()->GetScreenPosition() + wxPoint(300, 300));
            input.MouseClick();
        },
        [&] { return gtk_widget_has_focus(page) != FALSE; }));
    // Every New the frame is sent, by whichever route.
    auto news = std::make_shared<int>(0);
    m_frame->Bind(
        wxEVT_MENU,
        [news](wxCommandEvent& event) {
            ++*news;
            event.Skip();
        },
        ID_FILE_NEW);
    // F6 and Undo's keys lead nowhere; Ctrl+N opens a document, once, not also by the menu's
    // accelerator.
    input.Char(WXK_F6);
    input.Char(WXK_BACK, wxMOD_ALT);
    input.Char('N', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() >= 3u; }, 5s));
    // Keys are handled in the order they come: once Caps Lock shows, what the keys before it did
    // is done.
    const wxString caps = m_frame->GetStatusBar()->GetStatusText(1);
    input.Char(WXK_CAPITAL);
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetStatusBar()->GetStatusText(1) != caps; }, 5s));
    input.Char(WXK_CAPITAL);
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetStatusBar()->GetStatusText(1) == caps; }, 5s));
    EXPECT_EQ(*news, 1);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 3u);
}

// The frame's own keys are not the page's input: after a click the page has spent, the keys that
// switch tabs and sides, pressed and released with their modifiers, let the page hand nothing to
// the desktop, though it hears some of them; the next click lets it hand over one window.
TEST_F(MainFrameTest, TheFramesKeysAreNoInputToThePage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(OpenBothEditions());
    CORVANTEView& view = *ViewOf(0);
    int from = StandInSite::RequestCount();
    view.Navigate2(GetEditionRoot(SiteEdition::Korean) + L"hostile/shortcuts/");
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, LoadedBeacon("/ko/hostile/shortcuts/"), from), 0);
    ActivateTab(view);
    FakeLauncher launcher;
    ASSERT_TRUE(ClickElement(view, "text"));
    ASSERT_TRUE(WaitUntil([&] { return launcher.Opened().size() == 1; }));

    from = StandInSite::RequestCount();
    // Pressed as a person presses them, by xdotool: the toolkit's simulator presses modifiers
    // of its own after each key.
    ASSERT_EQ(std::system("xdotool key --delay 40 F6 F6 ctrl+Tab ctrl+shift+Tab ctrl+Next ctrl+Prior ctrl+F6 "
                          "ctrl+shift+F6 ctrl+shift+b ctrl+shift+b"),
              0);
    // The page asks for its window before it reports what it heard: once it reports the last
    // key's release, every window it asked for on the way has been decided.
    const int first = StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?heard=keyup-b", from);
    ASSERT_GE(first, 0);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?heard=keyup-b", first + 1), 0);
    EXPECT_TRUE(launcher.WaitUntilIdle());
    EXPECT_EQ(launcher.Opened().size(), 1u) << wxJoin(launcher.Opened(), ' ');
    // The next click is an input, and the page's next window goes to the desktop.
    ASSERT_TRUE(ClickElement(view, "text"));
    EXPECT_TRUE(WaitUntil([&] { return launcher.Opened().size() == 2; }));
}

TEST_F(MainFrameTest, TheStartUpTimersFireOnceEachInOrder)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    // The frame's own timers, and no event dispatched before the start-up document is there.
    ASSERT_NO_FATAL_FAILURE(OpenFrame(false, true));
    m_manager->CreateDocument(wxString(), wxDOC_NEW);  // the start-up document
    // Its view has started loading the Korean start page before any timer can fire.
    ASSERT_NE(ViewOf(0), nullptr);
    EXPECT_EQ(ViewOf(0)->m_bKoreanEdition, 1);
    EXPECT_TRUE(ViewOf(0)->GetBrowser()->GetCurrentURL().StartsWith("https://" + wxString(KoreanSiteHost) + "/ko/"))
        << ViewOf(0)->GetBrowser()->GetCurrentURL();
    // What the frame was sent, in order, and what had happened by then.
    std::vector<std::string> steps;
    m_frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            steps.push_back(m_manager->GetDocumentsVector().size() == 1u ? "New, after the Korean document" : "New");
            event.Skip();
        },
        ID_FILE_NEW);
    // Started once mirroring is armed, due after the next run of either step had it repeated.
    bool barrierFired = false;
    wxTimer barrier;
    barrier.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { barrierFired = true; });
    m_frame->Bind(
        wxEVT_TIMER,
        [&](wxTimerEvent& event) {
            // Before the frame's own handling, which arms. The program does not wait for the English
            // start page to load: on a busy machine it may load after this.
            const CORVANTEView* english = ViewOf(1);
            steps.push_back(english != nullptr && english->m_bKoreanEdition == 0 ? "arm, after the English document"
                                                                                 : "arm");
            if (!barrier.IsRunning())
                barrier.StartOnce(3100);
            event.Skip();
        },
        IDT_ARM_MIRROR);
    ASSERT_TRUE(WaitUntil([&] { return m_pairing->MirrorEnabled() == 1; }, 20s));
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    ASSERT_TRUE(WaitUntil([&] { return barrierFired; }, 20s));
    EXPECT_EQ(steps, (std::vector<std::string>{"New, after the Korean document", "arm, after the English document"}));
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 2u);
    ASSERT_NE(ViewOf(1), nullptr);
    EXPECT_EQ(ViewOf(1)->m_bKoreanEdition, 0);
}

TEST_F(MainFrameTest, AFrameDestroyedBeforeItsStepsRunsNeitherStepAndOtherTimersChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame(false, true));
    // Started after the frame's own timers and due after both: it fires after they would have.
    bool barrierFired = false;
    wxTimer barrier;
    barrier.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { barrierFired = true; });
    barrier.StartOnce(3100);
    // A timer of some other identifier reaches the frame's base handling only.
    wxTimer(m_frame, IDT_ARM_MIRROR + 1).Notify();
    EXPECT_EQ(m_pairing->MirrorEnabled(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    // A machine busy for longer than the first step's delay: the step is due as the frame is
    // closed, before the idle time that deletes the frame, and its timer's turn comes first.
    std::this_thread::sleep_for(600ms);
    m_frame->Destroy();
    m_frame = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return barrierFired; }, 20s));
    EXPECT_EQ(m_pairing->MirrorEnabled(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

TEST_F(MainFrameTest, TheViewMenuShowsAndHidesTheToolbarAndTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    auto checked = [&](int id) {
        wxUpdateUIEvent update(id);
        m_frame->ProcessWindowEvent(update);
        return update.GetChecked();
    };
    auto send = [&](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_frame->ProcessWindowEvent(command);
    };
    EXPECT_TRUE(checked(ID_VIEW_TOOLBAR));
    send(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_frame->GetToolBarBand()->IsShown());
    EXPECT_FALSE(checked(ID_VIEW_TOOLBAR));
    send(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(m_frame->GetToolBarBand()->IsShown());

    EXPECT_TRUE(checked(ID_VIEW_STATUS_BAR));
    send(ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(m_frame->GetStatusBar()->IsShown());
    EXPECT_FALSE(checked(ID_VIEW_STATUS_BAR));
    send(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(m_frame->GetStatusBar()->IsShown());
}

TEST_F(MainFrameTest, TheWorkspaceIsRestoredAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    const wxRect placed(60, 50, 900, 640);
    m_frame->SetSize(placed);
    wxCommandEvent hideToolbar(wxEVT_MENU, ID_VIEW_TOOLBAR);
    m_frame->ProcessWindowEvent(hideToolbar);
    wxCommandEvent hideStatus(wxEVT_MENU, ID_VIEW_STATUS_BAR);
    m_frame->ProcessWindowEvent(hideStatus);
    // Until the window manager has moved the frame's frame there as well.
    ASSERT_TRUE(WaitUntil([&] { return FrameExtents(*m_frame) == placed && m_frame->GetRect() == placed; }))
        << Text(FrameExtents(*m_frame)) << " " << Text(m_frame->GetRect());
    const wxWindow* closed = m_frame;
    m_frame->Close();
    m_frame = nullptr;
    // Closing saves the workspace; the window is deleted after it.
    ASSERT_TRUE(WaitUntil([&] { return wxTopLevelWindows.Find(closed) == nullptr; }));
    UseProfile();  // read back from the file, as a new process would

    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetRect() == placed; })) << Text(m_frame->GetRect());
    EXPECT_FALSE(m_frame->GetToolBarBand()->IsShown());
    EXPECT_FALSE(m_frame->GetStatusBar()->IsShown());
}

TEST_F(MainFrameTest, ADamagedWorkspaceGivesTheDefaultLayoutOnScreen)
{
    wxConfigBase* config = wxConfigBase::Get();
    config->Write("/Workspace/X", -50000);
    config->Write("/Workspace/Y", 99999);
    config->Write("/Workspace/Width", 800);
    config->Write("/Workspace/Height", 600);
    config->Write("/Workspace/Bars", "layout2|name=toolbar;caption=;state=garbage|");
    config->Flush();
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_TRUE(screen.Contains(m_frame->GetRect().GetTopLeft()));
    EXPECT_TRUE(m_frame->GetToolBarBand()->IsShown());
    EXPECT_TRUE(m_frame->GetDialogBarBand()->IsShown());
}

// Leaves build/screenshots/main-frame.png and main-frame-side-by-side.png to be looked at.
TEST_F(MainFrameTest, ScreenshotsOfTwoColouredTabsAndOfTheEditionsSideBySide)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    m_manager->CreateDocument(wxString(), wxDOC_NEW);
    RunStartUpStep(IDT_OPEN_SECOND);
    ASSERT_EQ(m_manager->GetDocumentsVector().size(), 2u);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, LoadedBeacon("/ko/game/")), 0);
    ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, LoadedBeacon("/en/game/")), 0);
    EXPECT_TRUE(WaitForRepaint(m_frame));
    SaveScreenshot("main-frame");
    wxAuiNotebook* tabs = m_frame->GetNotebook();
    tabs->Split(1, wxRIGHT);
    const wxWindow* korean = ViewOf(0)->GetFrame();
    const wxWindow* english = ViewOf(1)->GetFrame();
    EXPECT_TRUE(WaitUntil([&] {
        return korean->IsShownOnScreen() && english->IsShownOnScreen() &&
               english->GetScreenPosition().x > korean->GetScreenPosition().x + 300;
    })) << korean->GetScreenPosition().x
        << " " << english->GetScreenPosition().x;
    EXPECT_TRUE(WaitForRepaint(m_frame));
    SaveScreenshot("main-frame-side-by-side");
    EXPECT_EQ(tabs->GetPageCount(), 2u);
}

// What the menus and the toolbar show enabled is what the command route can carry out now.
TEST_F(MainFrameTest, CommandsNothingCanCarryOutAreDisabledAndANewWindowIsActiveAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
    wxAuiToolBar* bar = m_frame->GetToolBarBand();
    auto menuEnabled = [&](int id) {
        m_frame->GetMenuBar()->UpdateMenus();
        const wxMenuItem* item = m_frame->GetMenuBar()->FindItem(id);
        return item != nullptr && item->IsEnabled();
    };
    auto toolEnabled = [&](int id) {
        bar->UpdateWindowUI();
        return bar->GetToolEnabled(id);
    };

    // With a page: Print is the view's, Undo nobody's.
    EXPECT_TRUE(toolEnabled(ID_FILE_PRINT));
    EXPECT_TRUE(menuEnabled(ID_FILE_PRINT));
    EXPECT_FALSE(menuEnabled(ID_EDIT_UNDO));

    // A new window on the document is the active one before anything else happens.
    auto* before = m_frame->GetActiveChild();
    wxCommandEvent newWindow(wxEVT_MENU, ID_WINDOW_NEW);
    m_frame->ProcessWindowEvent(newWindow);
    ASSERT_NE(m_manager->GetCurrentView(), nullptr);
    EXPECT_NE(m_frame->GetActiveChild(), before);
    EXPECT_EQ(m_frame->GetActiveChild(), m_manager->GetCurrentView()->GetFrame());
    for (const int id : {ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS})
        EXPECT_TRUE(menuEnabled(id)) << id;

    // With no document, what only a view carries out is disabled; the rest stays enabled.
    m_manager->CloseDocuments(true);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
    // The windows of the documents, the focused one among them, are deleted at idle; with the
    // last one the frame's own menu is back.
    EXPECT_TRUE(WaitUntil([&] { return wxPendingDelete.IsEmpty() && m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
    for (const int id : {ID_FILE_PRINT, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_SAVE})
        EXPECT_FALSE(toolEnabled(id)) << id;
    for (const int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_APP_ABOUT})
        EXPECT_TRUE(toolEnabled(id)) << id;
    SaveScreenshot("toolbar-without-document", bar->GetScreenRect());
}

// A menu opened and closed over a page leaves the page as it was, with no hole where the menu
// was drawn.
TEST_F(MainFrameTest, APageRepaintsWhereAMenuWas)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
    auto* view = dynamic_cast<CORVANTEView*>(m_manager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(ActivateFrame());
    const wxRect page = view->GetBrowser()->GetScreenRect();
    // The page's own process draws it when it likes: the picture to compare with shows the page's
    // text, and two screenshots in a row agree on it.
    wxImage before;
    ASSERT_TRUE(WaitUntil([&] {
        if (!WaitForRepaint(m_frame))
            return false;
        const wxImage first(SaveScreenshot("page-before-menu", page));
        before = wxImage(SaveScreenshot("page-before-menu", page));
        return first.IsOk() && before.IsOk() && DarkPixels(before) > page.width * page.height / 200 &&
               DifferingPixels(first, before) == 0;
    }));

    // Shared with the handlers, which outlive the test's own variables.
    auto menuOpened = std::make_shared<bool>(false), menuClosed = std::make_shared<bool>(false);
    m_frame->Bind(wxEVT_MENU_OPEN, [menuOpened](wxMenuEvent& event) {
        *menuOpened = true;
        event.Skip();
    });
    m_frame->Bind(wxEVT_MENU_CLOSE, [menuClosed](wxMenuEvent& event) {
        *menuClosed = true;
        event.Skip();
    });
    wxUIActionSimulator input;
    ASSERT_TRUE(SendUntil(
        [&] {
            input.KeyDown('F', wxMOD_ALT);
            input.KeyUp('F', wxMOD_ALT);
        },
        [&] { return *menuOpened; }));
    ASSERT_TRUE(WaitUntil([] { return !OpenMenuWindows().empty(); }));
    for (GtkWidget* menu : OpenMenuWindows())
        EXPECT_TRUE(WaitForRepaint(menu));
    SaveScreenshot("page-with-menu", page);
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);  // leaves the menu bar too
    ASSERT_TRUE(WaitUntil([&] { return *menuClosed && OpenMenuWindows().empty(); }, 5s));

    // Where the menu was, the page shows again what it showed before; a hole would be
    // thousands of pixels, a stray one from text smoothing is not one.
    const auto differing = [&] {
        const bool repainted = WaitForRepaint(m_frame);
        const wxImage after(SaveScreenshot("page-after-menu", page));
        return repainted && after.IsOk() && after.GetSize() == before.GetSize()
                   ? DifferingPixels(before, after)
                   : before.GetWidth() * before.GetHeight();
    };
    int changed = -1;
    EXPECT_TRUE(WaitUntil([&] { return (changed = differing()) <= page.width * page.height / 1000; }))
        << changed << " pixels of the page changed where the menu was";
}

}  // namespace
