// The floor of this stack for the benchmark: two wxWebView tabs of one wxAuiMDIParentFrame,
// the Korean start page first and the English one 500 ms later, and on each committed
// navigation of one tab the rewritten address loaded in the other unless it is already there;
// each scroll of a page takes the other to the same fraction of its scrollable height. With
// --side-by-side the two tabs are split into two groups, so that both pages are in view.
// Ctrl+Tab or Ctrl+PageDown and Ctrl+Shift+Tab or Ctrl+PageUp go to the next and previous tab,
// as in ORVANTE and the browsers. Nothing else: no menus, bars, profile, documents, sandbox or
// echo flags.
#include "pairing/SiteEdition.h"

#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/webview.h>

namespace {

// A page placed by the other's scroll does not send its own scroll back.
constexpr char kFollowScript[] = R"js((() => {
const range = () => Math.max(1, document.scrollingElement.scrollHeight - document.scrollingElement.clientHeight);
let placed = -1;
window.bareFollow = fraction => { scrollTo({top: fraction * range(), behavior: 'instant'}); placed = scrollY; };
addEventListener('scroll', () => {
  if (scrollY !== placed) window.webkit.messageHandlers.bareScroll.postMessage(String(scrollY / range()));
  placed = -1;
}, {passive: true});
})();)js";

class BareMirrorApp : public wxApp {
public:
    bool OnInit() override
    {
        m_frame = new wxAuiMDIParentFrame(nullptr, wxID_ANY, "bare", wxDefaultPosition, wxSize(1100, 800));
        m_frame->Show();
        m_views[0] = OpenTab(SiteEdition::Korean);
        const bool sideBySide = argc > 1 && argv[1] == wxString("--side-by-side");
        m_second.Bind(wxEVT_TIMER, [this, sideBySide](wxTimerEvent&) {
            m_views[1] = OpenTab(SiteEdition::English);
            if (sideBySide)
                m_frame->GetNotebook()->Split(1, wxRIGHT);
        });
        m_second.StartOnce(500);
        // The hook sees a key before the page that has the keyboard does.
        m_frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
            const bool tab = event.GetKeyCode() == WXK_TAB;
            if (event.GetModifiers() == wxMOD_CONTROL && (tab || event.GetKeyCode() == WXK_PAGEDOWN))
                m_frame->ActivateNext();
            else if ((event.GetModifiers() == (wxMOD_CONTROL | wxMOD_SHIFT) && tab) ||
                     (event.GetModifiers() == wxMOD_CONTROL && event.GetKeyCode() == WXK_PAGEUP))
                m_frame->ActivatePrevious();
            else
                event.Skip();
        });
        return true;
    }

private:
    wxWebView* OpenTab(SiteEdition edition)
    {
        auto* child = new wxAuiMDIChildFrame(m_frame, wxID_ANY, wxString(GetEditionTitle(edition)));
        wxWebView* view = wxWebView::New(child, wxID_ANY, wxString(GetStartPage(edition)));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        child->SetSizer(sizer);
        child->Layout();
        const int index = edition == SiteEdition::Korean ? 0 : 1;
        view->Bind(wxEVT_WEBVIEW_NAVIGATED, [this, index, edition](wxWebViewEvent& event) {
            wxWebView* other = m_views[1 - index];
            if (other == nullptr)
                return;
            const wxString mapped(MapUrlToOtherEdition(event.GetURL().ToStdWstring(), edition).url);
            if (mapped != other->GetCurrentURL())
                other->LoadURL(mapped);
        });
        view->AddScriptMessageHandler("bareScroll");
        view->AddUserScript(kFollowScript);
        view->Bind(wxEVT_WEBVIEW_SCRIPT_MESSAGE_RECEIVED, [this, index](wxWebViewEvent& event) {
            if (wxWebView* other = m_views[1 - index])
                other->RunScriptAsync("bareFollow(" + event.GetString() + ")");
        });
        return view;
    }

    wxAuiMDIParentFrame* m_frame = nullptr;
    wxWebView* m_views[2] = {nullptr, nullptr};
    wxTimer m_second;
};

}  // namespace

wxIMPLEMENT_APP(BareMirrorApp);
