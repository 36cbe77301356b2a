#include "web/HtmlView.h"

#include "desktop/Trace.h"
#include "docview/Document.h"
#include "docview/MDIChildWndEx.h"
#include "docview/MultiDocTemplate.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "web/ContextMenuLabels.h"
#include "web/CrashNotice.h"
#include "web/ErrorPage.h"
#include "web/HistoryWatch.h"
#include "web/PagePolicy.h"
#include "web/SilentPrint.h"
#include "web/WarmWebProcess.h"
#include "web/WebContext.h"

#include <webkit2/webkit2.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include <functional>
#include <string>
#include <utility>

namespace {

CEditingCommandState::Command EditCommandOf(int id)
{
    switch (id) {
    case ID_EDIT_CUT: return CEditingCommandState::Cut;
    case ID_EDIT_COPY: return CEditingCommandState::Copy;
    default: return CEditingCommandState::Paste;
    }
}

// Without a GPU, WebKit keeps the page's last frame in shared memory and paints a partial redraw
// of it into the vertically mirrored rectangle, so the part of the page a closing menu uncovers
// stays blank. A full redraw is painted right: a partial one asks for it, once, in case the
// view's parent keeps every redraw partial.
gboolean RedrawPartialDrawsWhole(GtkWidget* view, cairo_t* cr, gpointer)
{
    static const GQuark asked = g_quark_from_static_string("orvante-whole-redraw-asked");
    GdkRectangle clip;
    const bool partial = gdk_cairo_get_clip_rectangle(cr, &clip) &&
                         (clip.x > 0 || clip.y > 0 || clip.x + clip.width < gtk_widget_get_allocated_width(view) ||
                          clip.y + clip.height < gtk_widget_get_allocated_height(view));
    const bool wasAsked = g_object_get_qdata(G_OBJECT(view), asked) != nullptr;
    g_object_set_qdata(G_OBJECT(view), asked, GINT_TO_POINTER(partial && !wasAsked));
    if (partial && !wasAsked)
        gtk_widget_queue_draw(view);
    return FALSE;
}

using StatusSink = std::function<void(const wxString&)>;

using CrashSink = std::function<void(WebKitWebProcessTerminationReason)>;

void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data)
{
    (*static_cast<CrashSink*>(data))(reason);
}

void OnMouseTargetChanged(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data)
{
    const char* link = webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
    (*static_cast<StatusSink*>(data))(link != nullptr ? wxString::FromUTF8(link) : wxString());
}

// While a page loads, the status bar says which server it comes from and how far it has come,
// so that a server slow to answer is seen waiting for, not taken for an empty page.
void OnLoadProgress(WebKitWebView* view, GParamSpec*, gpointer data)
{
    wxString text;
    if (webkit_web_view_is_loading(view)) {
        const char* uri = webkit_web_view_get_uri(view);
        text = wxString::Format(LoadResourceString(IDS_PAGE_LOADING),
                                uri != nullptr ? wxURI(wxString::FromUTF8(uri)).GetServer() : wxString(),
                                static_cast<int>(webkit_web_view_get_estimated_load_progress(view) * 100));
    }
    (*static_cast<StatusSink*>(data))(text);
}

}  // namespace

wxIMPLEMENT_ABSTRACT_CLASS(CHtmlView, wxView);

wxBEGIN_EVENT_TABLE(CHtmlView, wxView)
    EVT_MENU(ID_FILE_PRINT, CHtmlView::OnFilePrint)
    EVT_UPDATE_UI(ID_FILE_PRINT, CHtmlView::OnUpdateFilePrint)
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
        for (void* sink : {m_statusSink, m_crashSink})
            g_signal_handlers_disconnect_by_data(m_pBrowserApp->GetNativeBackend(), sink);
        if (m_historyWatch != nullptr)
            m_historyWatch->Forget();
        if (CPagePolicy* policy = CPagePolicy::Of(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend())))
            policy->OnStayedTell(nullptr);
    }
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

    PrepareWebContext();
    TakeOverWebProcess([&] { m_pBrowserApp = wxWebView::New(frame, wxID_ANY, wxString()); });
    if (m_pBrowserApp == nullptr)
        return false;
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
    ConnectNativeSignals();
    return true;
}

void CHtmlView::ConnectNativeSignals()
{
    auto* native = static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend());
    // wx's handler of WebKit's "create" returns the parent view, which aborts WebKit; the
    // policy's own handler takes its place.
    const guint create = g_signal_lookup("create", WEBKIT_TYPE_WEB_VIEW);
    g_signal_handlers_disconnect_matched(native, static_cast<GSignalMatchType>(G_SIGNAL_MATCH_ID | G_SIGNAL_MATCH_DATA),
                                         create, 0, nullptr, nullptr, m_pBrowserApp);
    CPagePolicy::Attach(native);
    CPagePolicy::Of(native)->OnStayedTell([this] { OnNavigationDropped(); });
    ShowKoreanErrorPages(native);
    ShowKoreanContextMenus(native);
    g_signal_connect(native, "draw", G_CALLBACK(RedrawPartialDrawsWhole), nullptr);
    m_historyWatch = &CHistoryWatch::Attach(native, [this](const wxString& url) { OnSameDocumentNavigation(url); });
    auto* crashed = new CrashSink([this](WebKitWebProcessTerminationReason reason) { OnWebProcessGone(reason); });
    g_signal_connect_data(
        native, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), crashed,
        [](gpointer data, GClosure*) { delete static_cast<CrashSink*>(data); }, GConnectFlags(0));
    m_crashSink = crashed;

    // The address of the link under the pointer, for the status bar; the connection ends
    // with the native view or with this object, whichever goes first.
    auto* status = new StatusSink([this](const wxString& link) { ShowStatusText(link); });
    m_statusSink = status;
    g_signal_connect_data(
        native, "mouse-target-changed", G_CALLBACK(OnMouseTargetChanged), status,
        [](gpointer data, GClosure*) { delete static_cast<StatusSink*>(data); }, GConnectFlags(0));
    for (const char* change : {"notify::estimated-load-progress", "notify::is-loading"})
        g_signal_connect(native, change, G_CALLBACK(OnLoadProgress), status);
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
}

void CHtmlView::OnNavigateComplete2(const wxString&) {}

void CHtmlView::OnDocumentComplete(const wxString&) {}

void CHtmlView::OnNavigationDropped() {}

wxString CHtmlView::GetLocationURL() const
{
    if (!m_crashedUrl.empty() || (m_pBrowserApp != nullptr &&
                                  IsShowingErrorPage(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()))))
        return wxString();
    return m_lastUrl;
}

// Asked while the commit is reported: the policy forgets the previous page's inputs once the
// commit has gone past it, and wx's handler, connected when the view was made, runs first.
bool CHtmlView::TakeUserNavigation()
{
    CPagePolicy* policy = m_pBrowserApp != nullptr
                              ? CPagePolicy::Of(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend()))
                              : nullptr;
    return policy != nullptr && policy->TakeNavigationInput();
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
    if (m_firstLoad == FirstLoad::Pending) {
        m_heldUrl = url;
        return;
    }
    if (m_firstLoad == FirstLoad::NotAsked)
        m_firstLoad = FirstLoad::Pending;
    m_pBrowserApp->LoadURL(url);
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

void CHtmlView::OnWebProcessGone(int reason)
{
    // Ended by the page policy because the page stopped answering: an address the tab was sent
    // to meanwhile (held back while the first page was on its way, or asked for) is where it goes
    // now; otherwise, and for a page ended because it would not stop moving, the tab says what
    // happened.
    auto* native = static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend());
    const CPagePolicy* policy = CPagePolicy::Of(native);
    wxString pending = SettleFirstLoad();
    if (pending.empty())
        pending = m_pBrowserApp->GetCurrentURL();
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API && !pending.empty() && pending != m_lastUrl &&
        !(policy != nullptr && policy->WasEndedForMoving())) {
        m_pBrowserApp->LoadURL(pending);
    } else if (reason == WEBKIT_WEB_PROCESS_CRASHED && m_pBrowserApp->IsBusy() && !m_lastUrl.empty() &&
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
    webkit_web_view_load_alternate_html(native, CrashNoticeHtml(url.data()).c_str(), url.data(), nullptr);
}

void CHtmlView::OnNavigated(wxWebViewEvent& event)
{
    // wx's own blank document commits too, before or after the first page was asked for.
    if (event.GetURL() != wxWebViewDefaultURLStr && !event.GetURL().empty())
        OnFirstLoadSettled();
    if (!m_crashedUrl.empty()) {
        const bool notice = event.GetURL() == m_crashedUrl;
        m_crashedUrl.clear();
        if (notice)
            return;
    }
    // Only the main frame's commits arrive here; WebKit reports none for subframes.
    m_lastUrl = event.GetURL();
    OnNavigateComplete2(event.GetURL());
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
    m_crashRetried = false;
    OnDocumentComplete(event.GetURL());
    event.Skip();
}

// A page that changes its address without a load (a single-page site's own navigation, a
// fragment, Back within the page) has been navigated as surely as by a load, and has nothing
// more to load.
void CHtmlView::OnSameDocumentNavigation(const wxString& url)
{
    m_lastUrl = url;
    OnNavigateComplete2(url);
    OnDocumentComplete(url);
}

void CHtmlView::OnNewWindow(wxWebViewEvent& event)
{
    if (CPagePolicy* policy = CPagePolicy::Of(static_cast<WebKitWebView*>(m_pBrowserApp->GetNativeBackend())))
        policy->OpenNewWindow(event.GetURL());
}

void CHtmlView::ShowStatusText(const wxString& text)
{
    if (m_pBrowserApp == nullptr || !m_pBrowserApp->IsShownOnScreen())
        return;  // a tab behind another says nothing
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(m_pBrowserApp));
    if (frame != nullptr && frame->GetStatusBar() != nullptr)
        frame->SetStatusText(text.empty() ? LoadResourceString(AFX_IDS_IDLEMESSAGE) : text, 0);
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
