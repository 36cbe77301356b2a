#include "MainFrameFixture.h"

#include "GuiTest.h"
#include "ShellTestApplication.h"
#include "StandInSite.h"

#include "browser/ChildFrame.h"
#include "browser/ORVANTEDoc.h"
#include "browser/ORVANTEView.h"
#include "docview/MultiDocTemplate.h"
#include "pairing/SiteHosts.h"
#include "res/Resource.h"

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/webview.h>

using namespace std::chrono_literals;

void MainFrameFixture::SetUp()
{
    UseProfile();
    m_manager = std::make_unique<CDocManager>();
    new CMultiDocTemplate(m_manager.get(), IDR_BROWSER_DOC, wxCLASSINFO(CORVANTEDoc), wxCLASSINFO(CChildFrame),
                          wxCLASSINFO(CORVANTEView));
    m_pairing = std::make_unique<CEditionPairing>(m_host);
    TestApplication::Get().SetPairing(m_pairing.get());
}

void MainFrameFixture::TearDown()
{
    m_manager->CloseDocuments(true);
    // Null when the test never opened a frame, or closed it itself and cleared the pointer.
    if (m_frame != nullptr) {
        const wxWindow* frame = m_frame;
        m_frame->Destroy();
        // Deleted at idle, after which nothing of it is left to reach the next test.
        EXPECT_TRUE(WaitUntil([frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
    }
    TestApplication::Get().SetPairing(nullptr);
    ShellTestApplication::Get().m_lookCommand = 0;
    delete wxConfigBase::Set(nullptr);
}

void MainFrameFixture::UseProfile()
{
    // The new object reads the file before the old one is deleted, so values must already be
    // flushed to be seen. Set returns the old object, which is then the caller's to delete.
    delete wxConfigBase::Set(new wxFileConfig("ORVANTE", wxString(), m_profile, wxString(), wxCONFIG_USE_LOCAL_FILE));
}

void MainFrameFixture::OpenFrame(bool settle, bool startUpTimers)
{
    m_frame = new CMainFrame(startUpTimers);
    ASSERT_TRUE(m_frame->LoadFrame(IDR_MAIN_FRAME, m_manager.get()));
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_manager->CreateDocument(wxString(), wxDOC_NEW); }, ID_FILE_NEW);
    m_frame->Show();
    if (!settle)
        return;
    ASSERT_TRUE(WaitUntil([&] { return m_frame->IsShownOnScreen() && m_frame->IsActive(); }));
    ASSERT_TRUE(WaitForPlacement(m_frame));
}

// The timer is never started: Notify sends the event straight to its owner, so a temporary is
// enough.
void MainFrameFixture::RunStartUpStep(int id) { wxTimer(m_frame, id).Notify(); }

void MainFrameFixture::OpenFrameAndLetItSettle()
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    RunStartUpStep(IDT_OPEN_SECOND);
    ASSERT_EQ(m_manager->GetDocumentsVector().size(), 1u);
    // A page that finishes loading may take the focus, which closes an open menu: the load ends
    // here, before any test opens one.
    if (!StandInSiteUnavailableReason().empty())
        return;
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, LoadedBeacon("/ko/game/")), 0);
    wxWebView* browser = ViewOf(0)->GetBrowser();
    ASSERT_TRUE(WaitUntil([&] { return !browser->IsBusy(); }));
    Drain();
}

void MainFrameFixture::OpenBothEditions()
{
    ASSERT_NO_FATAL_FAILURE(OpenFrame());
    m_manager->CreateDocument(wxString(), wxDOC_NEW);
    ASSERT_GE(StandInSite::WaitForRequest(KoreanSiteHost, LoadedBeacon("/ko/game/")), 0);
    // The second document, from the frame's 500 ms step, comes first.
    RunStartUpStep(IDT_OPEN_SECOND);
    ASSERT_EQ(m_manager->GetDocumentsVector().size(), 2u);
    ASSERT_EQ(ViewOf(0)->m_bKoreanEdition, 1);
    ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, LoadedBeacon("/en/game/")), 0);
}

void MainFrameFixture::Choose(int look)
{
    wxCommandEvent command(wxEVT_MENU, look);
    m_frame->ProcessWindowEvent(command);
}

void MainFrameFixture::ActivateFrame()
{
    m_frame->Raise();
    ASSERT_TRUE(WaitUntil([&] { return m_frame->IsActive(); }));
}

// wx counts a window as focused as soon as it is asked to be; GTK gives it the keyboard once the
// window manager has given the frame the keyboard, and wx tells the window that lost it when
// next idle.
void MainFrameFixture::GiveTheKeyboardTo(wxWindow& window)
{
    ActivateFrame();
    window.SetFocus();
    EXPECT_TRUE(WaitUntil([&] {
        GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(m_frame->GetHandle()));
        return focus != nullptr && gtk_widget_has_focus(focus) &&
               (focus == window.GetHandle() || gtk_widget_is_ancestor(focus, window.GetHandle()));
    }));
    wxTheApp->ProcessIdle();
}

bool MainFrameFixture::SendUntil(const std::function<void()>& input, const std::function<bool()>& done)
{
    // Three tries of up to three seconds each. Input that takes effect late is sent again, so it
    // must bear repeating.
    for (int attempt = 0; attempt < 3; ++attempt) {
        input();
        if (WaitUntil(done, 3s))
            return true;
    }
    return false;
}

CORVANTEView* MainFrameFixture::ViewOf(std::size_t index) const
{
    const wxDocVector documents = m_manager->GetDocumentsVector();
    // With one document, index 1 fails the test 1 < 1 and gives null.
    return index < documents.size() ? dynamic_cast<CORVANTEView*>(documents[index]->GetFirstView()) : nullptr;
}

wxString MainFrameFixture::Prompt() const { return m_frame->GetStatusBar()->GetStatusText(0); }

wxRect MainFrameFixture::StatusPane(int index) const
{
    wxStatusBar* status = m_frame->GetStatusBar();
    wxRect pane;
    status->GetFieldRect(index, pane);
    return wxRect(status->ClientToScreen(pane.GetPosition()), pane.GetSize());
}

wxImage MainFrameFixture::Screen(const wxString& name)
{
    const wxPoint away = m_frame->GetScreenRect().GetBottomRight() + wxPoint(20, 20);
    wxUIActionSimulator().MouseMove(away);
    EXPECT_TRUE(WaitUntil([&] { return wxGetMousePosition() == away; }));
    ActivateFrame();
    // The pointer's leaving was sent before the round trip in the repaint: what it lit is dark.
    EXPECT_TRUE(WaitForRepaint(m_frame));
    return wxImage(SaveScreenshot(name), wxBITMAP_TYPE_PNG);
}
