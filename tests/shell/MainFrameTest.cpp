#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "StandInSite.h"

#include "browser/ORVANTEView.h"
#include "pairing/EditionPairing.h"
#include "pairing/SiteHosts.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

namespace {

using namespace std::chrono_literals;

using MainFrameTest = MainFrameFixture;

TEST_F(MainFrameTest, TheToolbarAndTheDialogBarAreTwoBandsAlongTheTopToolbarFirst)
{
    OpenFrame();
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
    OpenFrameAndLetItSettle();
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
    OpenFrameAndLetItSettle();
    ActivateFrame();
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
    input.Char(WXK_ESCAPE);  // leaves the menu bar too
    PumpEvents(300ms);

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
    OpenFrameAndLetItSettle();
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
    OpenFrame();
    // With no document yet, the 500 ms step's New makes the first, the Korean one.
    ASSERT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() == 1u; }, 5s));
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString(L"오르반테 - ORVANTE"); }))
        << m_frame->GetTitle();
    EXPECT_EQ(m_frame->GetMenuBar()->GetMenuCount(), 5u);
    m_manager->CreateWindowOnActiveDocument();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString("Orvante:2 - ORVANTE"); }))
        << m_frame->GetTitle();
    m_manager->CloseDocuments();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetTitle() == wxString("ORVANTE"); })) << m_frame->GetTitle();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
}

TEST_F(MainFrameTest, TheFrameTakesItsKeysEvenWhileAPageHasTheFocus)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    OpenFrame();
    wxDocument* doc = m_manager->CreateDocument(wxString(), wxDOC_NEW);
    auto& view = *dynamic_cast<CORVANTEView*>(doc->GetFirstView());
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?loaded=%2Fko%2Fgame%2F"), 0);
    // The second document, from the frame's 500 ms timer, comes first.
    ASSERT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() == 2u; }, 5s));
    view.GetFrame()->SetFocus();
    m_frame->GetNotebook()->SetSelection(0);
    PumpEvents(300ms);
    wxUIActionSimulator input;
    input.MouseMove(view.GetBrowser()->GetScreenPosition() + wxPoint(300, 300));
    input.MouseClick();
    PumpEvents(300ms);
    // F6 and Undo's keys lead nowhere; Ctrl+N opens a document.
    input.Char(WXK_F6);
    input.Char(WXK_BACK, wxMOD_ALT);
    PumpEvents(300ms);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 2u);
    input.Char('N', wxMOD_CONTROL);
    EXPECT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() == 3u; }, 5s));
    PumpEvents(300ms);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 3u);  // once, not also by the menu's accelerator
}

TEST_F(MainFrameTest, TheStartUpTimersFireOnceEachInOrder)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    OpenFrame();
    m_manager->CreateDocument(wxString(), wxDOC_NEW);  // the start-up document
    // When the 500 ms step sends New, and how many times.
    std::vector<std::chrono::steady_clock::time_point> newAt;
    m_frame->Bind(
        wxEVT_MENU,
        [&](wxCommandEvent& event) {
            newAt.push_back(std::chrono::steady_clock::now());
            event.Skip();
        },
        ID_FILE_NEW);
    auto armedAt = std::chrono::steady_clock::time_point::max();
    WaitUntil(
        [&] {
            if (m_pairing->MirrorEnabled() == 1 && armedAt == armedAt.max())
                armedAt = std::chrono::steady_clock::now();
            return armedAt != armedAt.max();
        },
        10s);
    ASSERT_EQ(newAt.size(), 1u);
    EXPECT_GE(newAt[0] - m_created, 500ms);
    EXPECT_LT(newAt[0], armedAt);
    EXPECT_GE(armedAt - m_created, 3000ms);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    PumpEvents(1500ms);
    EXPECT_EQ(m_manager->GetDocumentsVector().size(), 2u);
    EXPECT_EQ(dynamic_cast<CORVANTEView*>(m_manager->GetDocumentsVector()[1]->GetFirstView())->m_bKoreanEdition, 0);
}

TEST_F(MainFrameTest, AFrameClosedWithinHalfASecondRunsNeitherStepAndOtherTimersChangeNothing)
{
    OpenFrame(false);
    {
        // A timer of some other identifier reaches the frame's base handling only.
        wxTimer other(m_frame, IDT_ARM_MIRROR + 1);
        other.StartOnce(10);
        PumpEvents(100ms);
    }
    ASSERT_LT(std::chrono::steady_clock::now() - m_created, 450ms);
    m_frame->Destroy();
    m_frame = nullptr;
    PumpEvents(3500ms);
    EXPECT_EQ(m_pairing->MirrorEnabled(), 0);
    EXPECT_EQ(m_pairing->EnglishEcho(), 0);
    EXPECT_TRUE(m_manager->GetDocumentsVector().empty());
}

TEST_F(MainFrameTest, TheViewMenuShowsAndHidesTheToolbarAndTheStatusBar)
{
    OpenFrame();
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
    OpenFrame();
    m_frame->SetSize(wxRect(60, 50, 900, 640));
    wxCommandEvent hideToolbar(wxEVT_MENU, ID_VIEW_TOOLBAR);
    m_frame->ProcessWindowEvent(hideToolbar);
    wxCommandEvent hideStatus(wxEVT_MENU, ID_VIEW_STATUS_BAR);
    m_frame->ProcessWindowEvent(hideStatus);
    PumpEvents(300ms);
    const wxRect placed = m_frame->GetRect();
    m_frame->Close();
    m_frame = nullptr;
    PumpEvents(300ms);
    UseProfile();  // read back from the file, as a new process would

    OpenFrame();
    PumpEvents(300ms);
    EXPECT_EQ(m_frame->GetRect(), placed);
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
    OpenFrame();
    PumpEvents(300ms);
    const wxRect screen = wxGetClientDisplayRect();
    EXPECT_TRUE(screen.Contains(m_frame->GetRect().GetTopLeft()));
    EXPECT_TRUE(m_frame->GetToolBarBand()->IsShown());
    EXPECT_TRUE(m_frame->GetDialogBarBand()->IsShown());
}

// Leaves build/screenshots/main-frame.png and main-frame-side-by-side.png to be looked at.
TEST_F(MainFrameTest, ScreenshotsOfTwoColouredTabsAndOfTheEditionsSideBySide)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    OpenFrame();
    m_manager->CreateDocument(wxString(), wxDOC_NEW);
    ASSERT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() == 2; }));
    ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, "/beacon?loaded=%2Fen%2Fgame%2F"), 0);
    PumpEvents(500ms);
    SaveScreenshot("main-frame");
    wxAuiNotebook* tabs = m_frame->GetNotebook();
    tabs->Split(1, wxRIGHT);
    PumpEvents(800ms);
    SaveScreenshot("main-frame-side-by-side");
    EXPECT_EQ(tabs->GetPageCount(), 2u);
    const wxDocVector docs = m_manager->GetDocumentsVector();
    const wxWindow* korean = docs[0]->GetFirstView()->GetFrame();
    const wxWindow* english = docs[1]->GetFirstView()->GetFrame();
    EXPECT_TRUE(korean->IsShownOnScreen() && english->IsShownOnScreen());
    EXPECT_GT(english->GetScreenPosition().x, korean->GetScreenPosition().x + 300)
        << korean->GetScreenPosition().x << " " << english->GetScreenPosition().x;
}

// What the menus and the toolbar show enabled is what the command route can carry out now.
TEST_F(MainFrameTest, CommandsNothingCanCarryOutAreDisabledAndANewWindowIsActiveAtOnce)
{
    OpenFrameAndLetItSettle();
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
    EXPECT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().empty(); }));
    PumpEvents(300ms);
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
    OpenFrameAndLetItSettle();
    auto* view = dynamic_cast<CORVANTEView*>(m_manager->GetCurrentView());
    ASSERT_NE(view, nullptr);
    ActivateFrame();
    PumpEvents(500ms);
    const wxRect page = view->GetBrowser()->GetScreenRect();
    const wxImage before(SaveScreenshot("page-before-menu", page));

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
    PumpEvents(500ms);
    SaveScreenshot("page-with-menu", page);
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);  // leaves the menu bar too
    ASSERT_TRUE(WaitUntil([&] { return *menuClosed; }, 5s));
    PumpEvents(500ms);
    const wxImage after(SaveScreenshot("page-after-menu", page));

    ASSERT_TRUE(before.IsOk() && after.IsOk());
    ASSERT_EQ(before.GetSize(), after.GetSize());
    int differing = 0;
    for (int y = 0; y < before.GetHeight(); ++y)
        for (int x = 0; x < before.GetWidth(); ++x)
            differing += before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                         before.GetBlue(x, y) != after.GetBlue(x, y);
    EXPECT_EQ(differing, 0) << "pixels of the page that changed where the menu was";
}

}  // namespace
