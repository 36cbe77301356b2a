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

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/statusbr.h>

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
    if (m_frame != nullptr)
        m_frame->Destroy();
    PumpEvents(100ms);
    TestApplication::Get().SetPairing(nullptr);
    ShellTestApplication::Get().m_lookCommand = 0;
    delete wxConfigBase::Set(nullptr);
}

void MainFrameFixture::UseProfile()
{
    delete wxConfigBase::Set(new wxFileConfig("ORVANTE", wxString(), m_profile, wxString(), wxCONFIG_USE_LOCAL_FILE));
}

CMainFrame* MainFrameFixture::OpenFrame(bool settle)
{
    m_frame = new CMainFrame;
    m_created = std::chrono::steady_clock::now();
    EXPECT_TRUE(m_frame->LoadFrame(IDR_MAIN_FRAME, m_manager.get()));
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { m_manager->CreateDocument(wxString(), wxDOC_NEW); }, ID_FILE_NEW);
    m_frame->Show();
    if (!settle)
        return m_frame;
    EXPECT_TRUE(WaitUntil([&] { return m_frame->IsShownOnScreen() && m_frame->IsActive(); }));
    PumpEvents(300ms);  // the window manager places the window after it appears
    return m_frame;
}

void MainFrameFixture::OpenFrameAndLetItSettle()
{
    OpenFrame();
    EXPECT_TRUE(WaitUntil([&] { return m_manager->GetDocumentsVector().size() == 1u; }, 5s));
    // A page that finishes loading may take the focus, which closes an open menu.
    if (StandInSiteUnavailableReason().empty())
        StandInSite::WaitForRequest(KoreanSiteHost, "/beacon?loaded=%2Fko%2Fgame%2F");
    PumpEvents(500ms);
}

void MainFrameFixture::ActivateFrame()
{
    m_frame->Raise();
    EXPECT_TRUE(WaitUntil([&] { return m_frame->IsActive(); }));
}

bool MainFrameFixture::SendUntil(const std::function<void()>& input, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        input();
        if (WaitUntil(done, 3s))
            return true;
    }
    return false;
}

wxString MainFrameFixture::Prompt() const { return m_frame->GetStatusBar()->GetStatusText(0); }
