#include "BrowserFixture.h"

#include "GuiTest.h"
#include "StandInSite.h"
#include "TestApplication.h"

#include "browser/ChildFrame.h"
#include "browser/ORVANTEDoc.h"
#include "browser/ORVANTEView.h"
#include "docview/MultiDocTemplate.h"
#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <wx/uri.h>
#include <wx/webview.h>

void BrowserFixture::SetUp()
{
    m_manager = std::make_unique<CDocManager>();
    new CMultiDocTemplate(m_manager.get(), IDR_BROWSER_DOC, wxCLASSINFO(CORVANTEDoc), wxCLASSINFO(CChildFrame),
                          wxCLASSINFO(CORVANTEView));
    m_host = std::make_unique<CDocumentPairingHost>();
    m_pairing = std::make_unique<CEditionPairing>(*m_host);
    TestApplication::Get().SetPairing(m_pairing.get());

    m_frame = new wxDocParentFrameAny<wxAuiMDIParentFrame>(m_manager.get(), nullptr, wxID_ANY, "ORVANTE", wxPoint(0, 0),
                                                           wxSize(1200, 900));
    m_frame->SetWindowMenu(nullptr);
    m_frame->SetMenuBar(LoadMenuBar(IDR_MAIN_FRAME));
    m_frame->CreateStatusBar();
    const auto newDocument = [this](wxCommandEvent&) { NewDocument(); };
    m_frame->Bind(wxEVT_MENU, newDocument, ID_FILE_NEW);
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Show();
    ASSERT_TRUE(WaitUntil([&] { return m_frame->IsShownOnScreen(); }));
}

void BrowserFixture::TearDown()
{
    if (m_manager)
        m_manager->CloseDocuments(true);
    if (m_frame != nullptr)
        m_frame->Destroy();
    PumpEvents(std::chrono::milliseconds(50));
    TestApplication::Get().SetPairing(nullptr);
}

wxDocument* BrowserFixture::NewDocument() { return m_manager->CreateDocument(wxString(), wxDOC_NEW); }

CORVANTEView& BrowserFixture::ViewOf(wxDocument* doc) { return *dynamic_cast<CORVANTEView*>(doc->GetFirstView()); }

bool BrowserFixture::WaitForUrl(CORVANTEView& view, const wxString& url)
{
    return WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == url && !view.GetBrowser()->IsBusy(); },
                     std::chrono::seconds(20));
}

bool BrowserFixture::WaitForPage(CORVANTEView& view, const wxString& url)
{
    if (!WaitForUrl(view, url))
        return false;
    // Every page of the stand-in site reports its load event with a request of its own.
    const wxURI uri(url);
    const wxString page = uri.GetPath() + (uri.HasQuery() ? "?" + uri.GetQuery() : wxString());
    return StandInSite::WaitForRequest(uri.GetServer(), wxString::FromUTF8(LoadedBeacon(page.utf8_string()))) >= 0;
}

CORVANTEView& BrowserFixture::ViewOnPage(const std::wstring& url)
{
    CORVANTEView& view = ViewOf(NewDocument());
    view.Navigate2(url);
    EXPECT_TRUE(WaitForPage(view, url)) << wxString(url).utf8_string();
    return view;
}
