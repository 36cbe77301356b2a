#include "BrowserFixture.h"

#include "GuiTest.h"
#include "StandInSite.h"
#include "TestApplication.h"

#include "browser/ChildFrame.h"
#include "browser/ORVANTEDoc.h"
#include "browser/ORVANTEView.h"
#include "docview/MultiDocTemplate.h"
#include "pairing/SiteEdition.h"
#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <wx/toplevel.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include <algorithm>
#include <vector>

void BrowserFixture::SetUp()
{
    m_manager = std::make_unique<CDocManager>();
    new CMultiDocTemplate(m_manager.get(), IDR_BROWSER_DOC, wxCLASSINFO(CORVANTEDoc), wxCLASSINFO(CChildFrame),
                          wxCLASSINFO(CORVANTEView));
    // The pairing keeps working through the host it is given, so the host is made first. Both are
    // in place before a test opens its first document.
    m_host = std::make_unique<SteppedPairingHost>();
    m_pairing = std::make_unique<CEditionPairing>(*m_host);
    TestApplication::Get().SetPairing(m_pairing.get());

    m_frame = new wxDocParentFrameAny<wxAuiMDIParentFrame>(m_manager.get(), nullptr, wxID_ANY, "ORVANTE", wxPoint(0, 0),
                                                           wxSize(1200, 900));
    // Cleared before the menu bar is set, so that wx does not add its own Window menu to it.
    m_frame->SetWindowMenu(nullptr);
    m_frame->SetMenuBar(LoadMenuBar(IDR_MAIN_FRAME));
    m_frame->CreateStatusBar();
    const auto newDocument = [this](wxCommandEvent&) { NewDocument(); };
    m_frame->Bind(wxEVT_MENU, newDocument, ID_FILE_NEW);
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Show();
    // A fatal failure here skips the test's body but not TearDown, which therefore checks what it
    // takes down.
    ASSERT_TRUE(WaitUntil([&] { return m_frame->IsShownOnScreen(); }));
}

void BrowserFixture::TearDown()
{
    // Documents go before the frame that holds their windows, and the pairing is withdrawn only
    // once both are gone. The true closes them without asking about changes.
    if (m_manager)
        m_manager->CloseDocuments(true);
    if (m_frame != nullptr) {
        m_frame->Destroy();
        // wx deletes a destroyed frame at idle time, and only then takes it off its list.
        EXPECT_TRUE(WaitUntil([frame = m_frame] { return wxTopLevelWindows.Find(frame) == nullptr; }));
    }
    TestApplication::Get().SetPairing(nullptr);
}

wxDocument* BrowserFixture::NewDocument() { return m_manager->CreateDocument(wxString(), wxDOC_NEW); }

// Needs a document whose first view is a CORVANTEView; neither pointer is checked.
CORVANTEView& BrowserFixture::ViewOf(wxDocument* doc) { return *dynamic_cast<CORVANTEView*>(doc->GetFirstView()); }

bool BrowserFixture::WaitForUrl(CORVANTEView& view, const wxString& url)
{
    // The address alone can match while the page is still loading, so the view must also have
    // stopped being busy.
    return WaitUntil([&] { return view.GetBrowser()->GetCurrentURL() == url && !view.GetBrowser()->IsBusy(); },
                     std::chrono::seconds(20));
}

bool BrowserFixture::WaitForPage(CORVANTEView& view, const wxString& url)
{
    if (!WaitForUrl(view, url))
        return false;
    // Every page of the stand-in site reports its load event with a request of its own.
    const wxURI uri(url);
    // Path and query together name the page: for ".../ko/news/?view=3" this is "/ko/news/?view=3".
    const wxString page = uri.GetPath() + (uri.HasQuery() ? "?" + uri.GetQuery() : wxString());
    if (StandInSite::WaitForRequest(uri.GetServer(), wxString::FromUTF8(LoadedBeacon(page.utf8_string()))) < 0)
        return false;
    // The report can reach the site before the view has heard of the commit.
    return WaitUntil([&] { return view.GetLocationURL() == url.ToStdWstring(); });
}

CORVANTEView* BrowserFixture::ViewOnPage(const std::wstring& url)
{
    CORVANTEView& view = ViewOf(NewDocument());
    view.Navigate2(url);
    if (WaitForPage(view, url))
        return &view;
    // ADD_FAILURE lets the test run on, so the caller has to check for null.
    ADD_FAILURE() << "never loaded: " << wxString(url).utf8_string();
    return nullptr;
}

namespace {

// The pages wx has reported loaded, counted before any handler has the report, so that by the
// next look the view has had it. From before the first view: the English view's start page can
// load ahead of the view, which then has that report as it is made.
class LoadCount : public wxEventFilter {
public:
    LoadCount() { wxEvtHandler::AddFilter(this); }
    ~LoadCount() override { wxEvtHandler::RemoveFilter(this); }
    LoadCount(const LoadCount&) = delete;
    LoadCount& operator=(const LoadCount&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_WEBVIEW_LOADED)
            m_loaded.push_back(static_cast<wxWebViewEvent&>(event).GetURL());
        return Event_Skip;
    }

    bool Has(const wxString& url) const { return std::find(m_loaded.begin(), m_loaded.end(), url) != m_loaded.end(); }

private:
    std::vector<wxString> m_loaded;
};

}  // namespace

std::optional<BrowserFixture::ViewPair> BrowserFixture::OpenPair(const std::function<void(CORVANTEView&)>& opened)
{
    CORVANTEView* views[2] = {};
    const SiteEdition editions[] = {SiteEdition::Korean, SiteEdition::English};
    const LoadCount loads;
    for (int i = 0; i < 2; ++i) {
        CORVANTEView& view = ViewOf(NewDocument());
        const wxString start = GetStartPage(editions[i]);
        const bool loaded = WaitForPage(view, start) && WaitUntil([&] { return loads.Has(start); });
        if (!loaded) {
            ADD_FAILURE() << "start page never loaded: " << start.utf8_string();
            return std::nullopt;
        }
        if (opened)
            opened(view);
        views[i] = &view;
    }
    return ViewPair{*views[0], *views[1]};
}

void BrowserFixture::ArmMirroring()
{
    Drain();
    // The same call that CMainFrame makes when its mirroring timer fires.
    m_pairing->OnMirrorArmDue();
}

std::optional<BrowserFixture::ViewPair> BrowserFixture::ArmedPair(const std::function<void(CORVANTEView&)>& opened)
{
    std::optional<ViewPair> pair = OpenPair(opened);
    if (pair)
        ArmMirroring();
    return pair;
}

bool BrowserFixture::RoundTrip(CORVANTEView& view)
{
    wxString answer;
    // The script's answer comes back after what the page had sent earlier; Drain then dispatches
    // whatever is still queued, also when the script failed.
    const bool ran = view.GetBrowser()->RunScript("'sync'", &answer) && answer == "sync";
    Drain();
    return ran;
}
