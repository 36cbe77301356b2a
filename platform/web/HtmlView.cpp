#include "web/HtmlView.h"

#include "desktop/Trace.h"
#include "docview/Document.h"
#include "docview/MDIChildWndEx.h"
#include "docview/MultiDocTemplate.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "web/ProgramPage.h"
#include "web/SilentPrint.h"
#include "web/WarmWebProcess.h"
#include "web/WebContext.h"

#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/infobar.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include <string>
#include <utility>

namespace {

const char* NameOf(WebProcessEnd end)
{
    switch (end) {
    case WebProcessEnd::Crashed: return "crashed";
    case WebProcessEnd::ExceededMemoryLimit: return "over its memory limit";
    case WebProcessEnd::EndedByProgram: return "ended";
    }
    return "";
}

int StatusOfMainResponse(WebKitWebView* view)
{
    WebKitWebResource* resource = webkit_web_view_get_main_resource(view);
    WebKitURIResponse* response = resource != nullptr ? webkit_web_resource_get_response(resource) : nullptr;
    return response != nullptr ? static_cast<int>(webkit_uri_response_get_status_code(response)) : 0;
}

CEditingCommandState::Command EditCommandOf(int id)
{
    switch (id) {
    case ID_EDIT_CUT: return CEditingCommandState::Cut;
    case ID_EDIT_COPY: return CEditingCommandState::Copy;
    default: return CEditingCommandState::Paste;
    }
}

}  // namespace

wxIMPLEMENT_ABSTRACT_CLASS(CHtmlView, wxView);

wxBEGIN_EVENT_TABLE(CHtmlView, wxView)
    EVT_MENU(ID_FILE_PRINT, CHtmlView::OnFilePrint)
    EVT_UPDATE_UI(ID_FILE_PRINT, CHtmlView::OnUpdateFilePrint)
    EVT_MENU(ID_NAVIGATE_BACK, CHtmlView::OnNavigateCommand)
    EVT_MENU(ID_NAVIGATE_FORWARD, CHtmlView::OnNavigateCommand)
    EVT_MENU(ID_NAVIGATE_REFRESH, CHtmlView::OnNavigateCommand)
    EVT_UPDATE_UI(ID_NAVIGATE_BACK, CHtmlView::OnUpdateNavigateCommand)
    EVT_UPDATE_UI(ID_NAVIGATE_FORWARD, CHtmlView::OnUpdateNavigateCommand)
    EVT_UPDATE_UI(ID_NAVIGATE_REFRESH, CHtmlView::OnUpdateNavigateCommand)
    EVT_MENU(ID_EDIT_CUT, CHtmlView::OnEditCommand)
    EVT_MENU(ID_EDIT_COPY, CHtmlView::OnEditCommand)
    EVT_MENU(ID_EDIT_PASTE, CHtmlView::OnEditCommand)
    EVT_UPDATE_UI(ID_EDIT_CUT, CHtmlView::OnUpdateEditCommand)
    EVT_UPDATE_UI(ID_EDIT_COPY, CHtmlView::OnUpdateEditCommand)
    EVT_UPDATE_UI(ID_EDIT_PASTE, CHtmlView::OnUpdateEditCommand)
wxEND_EVENT_TABLE()

CHtmlView::CHtmlView() = default;

CHtmlView::~CHtmlView()
{
    // The native view can outlive this object until its window's deferred destruction.
    if (m_pBrowserApp != nullptr) {
        m_pBrowserApp->Unbind(wxEVT_DESTROY, &CHtmlView::OnBrowserDestroyed, this);
        if (CNativeView* native = Native())
            native->SetListener(nullptr);
    }
}

CNativeView* CHtmlView::Native() const
{
    return m_pBrowserApp != nullptr ? CNativeView::Of(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()))
                                    : nullptr;
}

void CHtmlView::OnBrowserDestroyed(wxWindowDestroyEvent& event)
{
    if (event.GetEventObject() == m_pBrowserApp)
        m_pBrowserApp = nullptr;
    event.Skip();
}

bool CHtmlView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    auto* docTemplate = dynamic_cast<CMultiDocTemplate*>(doc->GetDocumentTemplate());
    wxWindow* frame = docTemplate != nullptr ? docTemplate->CreateChildFrame(doc, this) : nullptr;
    if (frame == nullptr)
        return false;

    m_pBrowserApp = MakeWebView(frame, m_languages, m_ahead);
    if (m_pBrowserApp == nullptr)
        return false;
    wxLogTrace(kTraceMask, "web view made%s", m_ahead.asked.empty() ? "" : ", its page loaded ahead");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pBrowserApp, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Layout();

    // Page events, reflected as the view's own.
    m_pBrowserApp->Bind(wxEVT_WEBVIEW_NAVIGATED, &CHtmlView::OnNavigated, this);
    m_pBrowserApp->Bind(wxEVT_WEBVIEW_ERROR, &CHtmlView::OnLoadError, this);
    m_pBrowserApp->Bind(wxEVT_WEBVIEW_LOADED, &CHtmlView::OnLoaded, this);
    m_pBrowserApp->Bind(wxEVT_WEBVIEW_NEWWINDOW, &CHtmlView::OnNewWindow, this);
    m_pBrowserApp->Bind(wxEVT_DESTROY, &CHtmlView::OnBrowserDestroyed, this);
    // The document window given the keyboard gives it to its page. wx's own focus call can
    // leave GTK's focus where it was, and the page would hear no key.
    if (auto* child = dynamic_cast<CMDIChildWndEx*>(frame))
        child->SetPage(GTK_WIDGET(m_pBrowserApp->GetNativeBackend()));
    ListenToNativeView();
    return true;
}

void CHtmlView::ListenToNativeView()
{
    CNativeView* native = Native();
    native->SetListener(this);
    native->SetTabName(GetFrame()->GetLabel());
}

bool CHtmlView::OnClose(bool deleteWindow)
{
    if (!wxView::OnClose(deleteWindow))
        return false;
    Activate(false);
    if (deleteWindow && GetFrame() != nullptr) {
        GetFrame()->Destroy();
        SetFrame(nullptr);
    }
    return true;
}

void CHtmlView::OnChangeFilename()
{
    auto* doc = dynamic_cast<CDocument*>(GetDocument());
    auto* frame = dynamic_cast<CMDIChildWndEx*>(GetFrame());
    if (doc != nullptr && frame != nullptr)
        frame->SetTitle(doc->GetFrameTitle(*this));
    if (CNativeView* native = Native(); native != nullptr && frame != nullptr)
        native->SetTabName(frame->GetLabel());
}

void CHtmlView::OnNavigateComplete2(const wxString&) {}

void CHtmlView::OnDocumentComplete(const wxString&) {}

void CHtmlView::OnNavigationDropped() {}

wxString CHtmlView::GetLocationURL() const
{
    const CNativeView* native = Native();
    if (!m_crashedUrl.empty() || (native != nullptr && native->IsShowingErrorPage()))
        return wxString();
    return m_lastUrl;
}

// Asked while the commit is reported: the policy forgets the previous page's inputs once the
// commit has gone past it, and wx's handler, connected when the view was made, runs first.
bool CHtmlView::TakeUserNavigation()
{
    CNativeView* native = Native();
    return native != nullptr && native->Policy().TakeNavigationInput();
}

// wx starts every view on a blank document of its own. Asked for a second page before the first
// has committed, WebKit 2.54 sends the second request from a web process that its network process
// has not yet allowed the site's cookies, and the network process ends that web process. So a
// navigation asked for meanwhile waits for the first page's commit, failure or loss; only the
// newest goes, as WebKit too would go only there.
void CHtmlView::Navigate2(const wxString& url)
{
    if (m_pBrowserApp == nullptr)
        return;
    wxLogTrace(kTraceMask, "navigate %s", url);
    // An input of the user's on the page shown did not lead here: it leads nowhere now.
    TakeUserNavigation();
    if (m_firstLoad == FirstLoad::NotAsked && !m_ahead.asked.empty()) {
        const bool there = url == m_ahead.asked;
        TakePageLoadedAhead();
        if (there)
            return;
    }
    if (m_firstLoad == FirstLoad::Pending) {
        m_heldUrl = url;
        return;
    }
    if (m_firstLoad == FirstLoad::NotAsked)
        m_firstLoad = FirstLoad::Pending;
    m_pBrowserApp->LoadURL(url);
}

// The page loaded before the view was made is the view's first, as if asked for now: what wx
// reported of it so far is reported now, in the order it came, and the rest as it comes.
void CHtmlView::TakePageLoadedAhead()
{
    const PageLoadedAhead ahead = std::exchange(m_ahead, PageLoadedAhead());
    m_firstLoad = FirstLoad::Pending;
    if (!ahead.committed.empty()) {
        OnCommitted(ahead.committed);
        if (ahead.loaded)
            OnPageLoaded(ahead.committed);
    } else if (ahead.failed) {
        OnFirstLoadSettled();
    }
}

wxString CHtmlView::SettleFirstLoad()
{
    if (m_firstLoad != FirstLoad::Pending)
        return wxString();
    m_firstLoad = FirstLoad::Settled;
    return std::exchange(m_heldUrl, wxString());
}

void CHtmlView::OnFirstLoadSettled()
{
    const wxString held = SettleFirstLoad();
    if (!held.empty() && m_pBrowserApp != nullptr)
        m_pBrowserApp->LoadURL(held);
}

void CHtmlView::OnWebProcessGone(WebProcessEnd end)
{
    wxLogTrace(kTraceMask, "process gone %s: %s", m_lastUrl, NameOf(end));
    // Ended by the page policy because the page stopped answering: an address the tab was sent
    // to meanwhile (held back while the first page was on its way, or asked for) is where it goes
    // now; otherwise, and for a page ended because it would not stop moving, the tab says what
    // happened.
    CNativeView* native = Native();
    wxString pending = SettleFirstLoad();
    if (pending.empty())
        pending = m_pBrowserApp->GetCurrentURL();
    if (end == WebProcessEnd::EndedByProgram && !pending.empty() && pending != m_lastUrl &&
        !(native != nullptr && native->Policy().WasEndedForMoving())) {
        m_pBrowserApp->LoadURL(pending);
    } else if (end == WebProcessEnd::Crashed && m_pBrowserApp->IsBusy() && !m_lastUrl.empty() &&
               !std::exchange(m_crashRetried, true)) {
        // It died on the way from the page shown, as WebKit's does on a server's redirect to a
        // file of this machine's: the tab goes back to that page, once until a page has loaded.
        m_pBrowserApp->LoadURL(m_lastUrl);
    } else {
        ShowCrashNotice();
    }
}

void CHtmlView::ShowCrashNotice()
{
    OnNavigationDropped();
    // The notice stands under the lost page's address, so that reloading brings the page
    // back; its own commit is no navigation of the user's and is not reported.
    m_crashedUrl = m_lastUrl;
    auto* native = static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend());
    const wxScopedCharBuffer url = m_crashedUrl.utf8_str();
    const std::string notice = CProgramPage(LoadResourceString(IDS_CRASH_NOTICE), url.data())
                                   .WithButton("reload", LoadResourceString(IDS_CRASH_RELOAD))
                                   .Html();
    webkit_web_view_load_alternate_html(native, notice.c_str(), url.data(), nullptr);
}

void CHtmlView::GoBack()
{
    if (m_pBrowserApp == nullptr || !m_pBrowserApp->CanGoBack())
        return;
    TakeUserNavigation();
    m_pBrowserApp->GoBack();
}

// The bar is made the first time it is needed: hidden from the start, it would still be shown
// for an instant as its window is, which a screen reader announces.
void CHtmlView::ShowNotice(const wxString& text, const wxString& button, std::function<void()> pressed)
{
    wxWindow* frame = GetFrame();
    if (frame == nullptr || frame->GetSizer() == nullptr)
        return;
    if (m_notice == nullptr) {
        m_notice = new wxInfoBar(frame);
        m_notice->Bind(wxEVT_BUTTON, &CHtmlView::OnNoticeButton, this);
        frame->GetSizer()->Insert(0, m_notice, wxSizerFlags().Expand());
    }
    if (m_notice->GetButtonCount() > 0)
        m_notice->RemoveButton(m_notice->GetButtonId(0));
    m_notice->AddButton(wxID_OK, button);
    m_noticePressed = std::move(pressed);
    m_noticeUrl = m_lastUrl;
    m_notice->ShowMessage(text, wxICON_INFORMATION);
    FitNoticeText(text);
}

// The text keeps to one line and gives up its middle, where an address runs long, before the
// button gives up its place; the whole of it is in the tooltip and read by a screen reader.
void CHtmlView::FitNoticeText(const wxString& text)
{
    GtkWidget* area = gtk_info_bar_get_content_area(GTK_INFO_BAR(m_notice->GetHandle()));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* child = children; child != nullptr; child = child->next) {
        if (!GTK_IS_LABEL(child->data))
            continue;
        GtkLabel* label = GTK_LABEL(child->data);
        gtk_label_set_line_wrap(label, FALSE);
        gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_MIDDLE);
        gtk_widget_set_tooltip_text(GTK_WIDGET(label), text.utf8_str());
        atk_object_set_description(gtk_widget_get_accessible(GTK_WIDGET(label)), text.utf8_str());
    }
    g_list_free(children);
}

void CHtmlView::HideNotice()
{
    if (m_notice != nullptr && m_notice->IsShown())
        m_notice->Dismiss();
    m_noticePressed = nullptr;
}

void CHtmlView::OnNoticeButton(wxCommandEvent&)
{
    const std::function<void()> pressed = std::exchange(m_noticePressed, nullptr);
    HideNotice();
    if (pressed)
        pressed();
}

void CHtmlView::OnNavigated(wxWebViewEvent& event) { OnCommitted(event.GetURL()); }

void CHtmlView::OnCommitted(const wxString& url)
{
    HideNotice();
    // wx's own blank document commits too, before or after the first page was asked for.
    if (url != wxWebViewDefaultURLStr && !url.empty())
        OnFirstLoadSettled();
    if (!m_crashedUrl.empty()) {
        const bool notice = url == m_crashedUrl;
        m_crashedUrl.clear();
        if (notice)
            return;
    }
    // Only the main frame's commits arrive here; WebKit reports none for subframes.
    m_lastUrl = url;
    m_committedStatus = StatusOfMainResponse(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()));
    OnNavigateComplete2(url);
}

// The error page a failure brings is asked for within the same signal; a page held back, asked
// for later, goes after it.
void CHtmlView::OnLoadError(wxWebViewEvent& event)
{
    CallAfter(&CHtmlView::OnFirstLoadSettled);
    event.Skip();
}

void CHtmlView::OnLoaded(wxWebViewEvent& event)
{
    OnPageLoaded(event.GetURL());
    event.Skip();
}

void CHtmlView::OnPageLoaded(const wxString& url)
{
    m_crashRetried = false;
    OnDocumentComplete(url);
}

// A page that changes its address without a load (a single-page site's own navigation, a
// fragment, Back within the page) has been navigated as surely as by a load, and has nothing
// more to load.
void CHtmlView::OnSameDocumentNavigation(const wxString& url)
{
    // A notice of the page stays while the page only moves to another part of itself.
    if (url.BeforeFirst('#') != m_noticeUrl.BeforeFirst('#'))
        HideNotice();
    m_lastUrl = url;
    m_committedStatus = 0;
    OnNavigateComplete2(url);
    OnDocumentComplete(url);
}

void CHtmlView::OnNewWindow(wxWebViewEvent& event)
{
    if (CNativeView* native = Native())
        native->Policy().DecideNewWindow(event.GetURL());
}

void CHtmlView::OnStatusText(const wxString& text)
{
    if (m_pBrowserApp == nullptr || !m_pBrowserApp->IsShownOnScreen())
        return;  // a tab behind another says nothing
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(m_pBrowserApp));
    if (frame != nullptr && frame->GetStatusBar() != nullptr)
        frame->SetStatusText(text.empty() ? LoadResourceString(AFX_IDS_IDLEMESSAGE) : text, 0);
}

// Offered to the frame as wx offers the keys of its own windows, before they go further.
bool CHtmlView::OnKeyBeforePage(int key, bool ctrl, bool shift, bool alt)
{
    wxWindow* frame = m_pBrowserApp != nullptr ? wxGetTopLevelParent(m_pBrowserApp) : nullptr;
    if (frame == nullptr)
        return false;
    wxKeyEvent hook(wxEVT_CHAR_HOOK);
    hook.m_keyCode = key;
    hook.m_controlDown = ctrl;
    hook.m_shiftDown = shift;
    hook.m_altDown = alt;
    hook.SetEventObject(m_pBrowserApp);
    return frame->ProcessWindowEvent(hook);
}

void CHtmlView::ScrollPageTo(double top)
{
    if (CNativeView* native = Native())
        native->ScrollPageTo(top);
}

void CHtmlView::OnFilePrint(wxCommandEvent&)
{
    if (m_pBrowserApp != nullptr)
        CPagePolicy::RunPrintDialog(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()));
}

void CHtmlView::OnUpdateFilePrint(wxUpdateUIEvent& event) { event.Enable(m_pBrowserApp != nullptr); }

bool CHtmlView::PrintSilently(const wxString& printer)
{
    return m_pBrowserApp != nullptr &&
           PrintWhenLoaded(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()), printer);
}

// The browser's own keys are the user's moves, as a click on the page is.
void CHtmlView::OnNavigateCommand(wxCommandEvent& event)
{
    CNativeView* native = Native();
    if (native == nullptr)
        return;
    native->Policy().OnInput();
    switch (event.GetId()) {
    case ID_NAVIGATE_BACK: m_pBrowserApp->GoBack(); break;
    case ID_NAVIGATE_FORWARD: m_pBrowserApp->GoForward(); break;
    default: m_pBrowserApp->Reload(); break;
    }
}

void CHtmlView::OnUpdateNavigateCommand(wxUpdateUIEvent& event)
{
    switch (event.GetId()) {
    case ID_NAVIGATE_BACK: event.Enable(m_pBrowserApp != nullptr && m_pBrowserApp->CanGoBack()); break;
    case ID_NAVIGATE_FORWARD: event.Enable(m_pBrowserApp != nullptr && m_pBrowserApp->CanGoForward()); break;
    default: event.Enable(m_pBrowserApp != nullptr); break;
    }
}

void CHtmlView::OnEditCommand(wxCommandEvent& event)
{
    if (m_pBrowserApp == nullptr)
        return;
    switch (event.GetId()) {
    case ID_EDIT_CUT: m_pBrowserApp->Cut(); break;
    case ID_EDIT_COPY: m_pBrowserApp->Copy(); break;
    default: m_pBrowserApp->Paste(); break;
    }
    m_editing.Invalidate();
}

void CHtmlView::OnUpdateEditCommand(wxUpdateUIEvent& event)
{
    m_editing.Refresh(m_pBrowserApp != nullptr ? m_pBrowserApp->GetNativeBackend() : nullptr);
    event.Enable(m_editing.IsEnabled(EditCommandOf(event.GetId())));
}
