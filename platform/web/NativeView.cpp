#include "web/NativeView.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"
#include "web/ContextMenuLabels.h"
#include "web/ScriptDialog.h"

#include <webkit2/webkit2.h>
#include <wx/defs.h>
#include <wx/uri.h>

namespace {

constexpr char kNativeViewKey[] = "orvante-native-view";

// The keys that the program's key tables use, as wx codes them; 0 for any other.
int WxKeyCode(guint keyval)
{
    const guint upper = gdk_keyval_to_upper(keyval);
    if ((upper >= GDK_KEY_A && upper <= GDK_KEY_Z) || (upper >= GDK_KEY_0 && upper <= GDK_KEY_9))
        return static_cast<int>(upper);
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12)
        return WXK_F1 + static_cast<int>(keyval - GDK_KEY_F1);
    switch (keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return WXK_TAB;
    case GDK_KEY_BackSpace: return WXK_BACK;
    case GDK_KEY_Page_Up: return WXK_PAGEUP;
    case GDK_KEY_Page_Down: return WXK_PAGEDOWN;
    case GDK_KEY_Left: return WXK_LEFT;
    case GDK_KEY_Right: return WXK_RIGHT;
    case GDK_KEY_Insert: return WXK_INSERT;
    case GDK_KEY_Delete: return WXK_DELETE;
    default: return 0;
    }
}

// The keys a page scrolls by, where it has no use for them itself.
bool IsScrollingKey(guint keyval)
{
    switch (keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_Down:
    case GDK_KEY_Left:
    case GDK_KEY_Right:
    case GDK_KEY_Page_Up:
    case GDK_KEY_Page_Down:
    case GDK_KEY_Home:
    case GDK_KEY_End:
    case GDK_KEY_space:
    case GDK_KEY_KP_Up:
    case GDK_KEY_KP_Down:
    case GDK_KEY_KP_Left:
    case GDK_KEY_KP_Right:
    case GDK_KEY_KP_Page_Up:
    case GDK_KEY_KP_Page_Down:
    case GDK_KEY_KP_Home:
    case GDK_KEY_KP_End:
    case GDK_KEY_KP_Space: return true;
    default: return false;
    }
}

std::string UriOf(WebKitURIRequest* request)
{
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    return uri != nullptr ? uri : "";
}

std::string DispositionOf(WebKitURIResponse* response)
{
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* value = headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    return value != nullptr ? value : "";
}

WebProcessEnd EndOf(WebKitWebProcessTerminationReason reason)
{
    switch (reason) {
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return WebProcessEnd::EndedByProgram;
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return WebProcessEnd::ExceededMemoryLimit;
    default: return WebProcessEnd::Crashed;
    }
}

}  // namespace

// Each handler is the view's only one for its signal (wx's own, connected when the view was made,
// run before them), and hands the signal on to the parts that care in the order written.
struct CNativeView::Handlers {
    static CNativeView& Of(gpointer data) { return *static_cast<CNativeView*>(data); }

    // The page is left for another, fails, or is loaded. The policy hears of a commit after wx
    // has reported it, so that the commit's report can still take the input that led there.
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
    {
        CNativeView& self = Of(data);
        switch (event) {
        case WEBKIT_LOAD_STARTED:
            self.m_errorPages.OnLoadStarted();
            self.m_history.OnLoadStarted();
            break;
        case WEBKIT_LOAD_COMMITTED:
            self.m_policy.OnCommitted();
            self.m_errorPages.OnCommitted();
            self.m_history.OnCommitted();
            self.m_scroll.OnCommitted();
            self.ClosePageDialog();
            break;
        case WEBKIT_LOAD_FINISHED: self.m_errorPages.OnFinished(); break;
        default: break;
        }
    }

    // The policy's verdict first (an address of another program leaves the tab where it is), then
    // the error page; the history watch hears of every failure, whoever answered it.
    static gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
    {
        CNativeView& self = Of(data);
        const bool answered = self.m_policy.KeepsPageOnFailure(
                                  uri != nullptr ? uri : "",
                                  g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI)) ||
                              self.m_errorPages.OnLoadFailed(uri, error);
        self.m_history.OnLoadFailed();
        return answered;
    }

    // Answered here, the failure is not reported again as a plain one.
    static gboolean OnLoadFailedWithTlsErrors(WebKitWebView*, gchar* uri, GTlsCertificate*, GTlsCertificateFlags,
                                              gpointer data)
    {
        Of(data).m_errorPages.OnUntrustedCertificate(uri);
        return TRUE;
    }

    static gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest*, gpointer data)
    {
        Of(data).m_errorPages.OnAuthenticate();
        return FALSE;
    }

    static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data)
    {
        CPagePolicy& policy = Of(data).m_policy;
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
            WebKitNavigationAction* action =
                webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            if (policy.DecideNavigation(UriOf(webkit_navigation_action_get_request(action)),
                                        webkit_navigation_action_is_user_gesture(action),
                                        webkit_navigation_action_is_redirect(action)))
                return FALSE;
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type != WEBKIT_POLICY_DECISION_TYPE_RESPONSE)
            return FALSE;  // a new window's: wx reports it as an event of its own
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        switch (policy.DecideResponse(UriOf(webkit_response_policy_decision_get_request(response)),
                                      webkit_response_policy_decision_is_mime_type_supported(response),
                                      DispositionOf(webkit_response_policy_decision_get_response(response)))) {
        case CPagePolicy::ResponseVerdict::Show: return FALSE;
        case CPagePolicy::ResponseVerdict::Download: webkit_policy_decision_download(decision); return TRUE;
        case CPagePolicy::ResponseVerdict::Ignore: break;
        }
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    // WebKit asks for a view for window.open() from a click and for the context menu's "Open Link
    // in New Window". None is made.
    static GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data)
    {
        const std::string uri = UriOf(webkit_navigation_action_get_request(action));
        if (!uri.empty())
            Of(data).m_policy.DecideNewWindow(wxString::FromUTF8(uri));
        return nullptr;
    }

    // Pages get no location, notifications, camera or microphone: every such request is denied.
    static gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer)
    {
        webkit_permission_request_deny(request);
        return TRUE;
    }

    static gboolean OnScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer data)
    {
        CNativeView& self = Of(data);
        const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
        const bool leaving = type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM;
        switch (self.m_policy.DecideScriptDialog(leaving)) {
        case CPagePolicy::DialogVerdict::Show: self.ShowPageDialog(dialog); break;
        case CPagePolicy::DialogVerdict::Accept: webkit_script_dialog_confirm_set_confirmed(dialog, TRUE); break;
        case CPagePolicy::DialogVerdict::Refuse:
            // A question refused is answered "no"; a page refused its leaving stays.
            if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM || leaving)
                webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
            if (leaving)
                self.OnStayed();
            break;
        }
        return TRUE;
    }

    static gboolean OnPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data)
    {
        Of(data).m_policy.OnPrint(operation);
        return TRUE;
    }

    // A click or a key press on the page; Escape and lone modifiers give the page nothing, as in
    // browsers, so that leaving something never allows something else.
    static gboolean OnButtonPress(GtkWidget*, GdkEventButton* event, gpointer data)
    {
        CNativeView& self = Of(data);
        self.m_policy.OnInput();
        self.m_scroll.OnPress(event->x, event->y);
        return FALSE;
    }

    // A button held on the page may drag its scroll bar or its text; a wheel turned over it
    // scrolls it.
    static gboolean OnButtonRelease(GtkWidget*, GdkEvent*, gpointer data)
    {
        Of(data).m_scroll.OnInput(CUserScrolling::Input::Release);
        return FALSE;
    }

    static gboolean OnMotion(GtkWidget*, GdkEventMotion* event, gpointer data)
    {
        if ((event->state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0)
            Of(data).m_scroll.OnDrag(event->x, event->y);
        return FALSE;
    }

    static gboolean OnScrollEvent(GtkWidget*, GdkEvent*, gpointer data)
    {
        Of(data).m_scroll.OnInput(CUserScrolling::Input::Wheel);
        return FALSE;
    }

    // The frame's keys (switching tabs, Back, the editing keys) come before the page's, as wx
    // offers them only after the page has left them. A key the frame takes is the frame's alone:
    // no input of the page's, whatever the page hears of it (its modifiers, its release).
    static gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        CNativeView& native = Of(data);
        const int key = WxKeyCode(event->keyval);
        if (key != 0 && native.m_listener != nullptr &&
            native.m_listener->OnKeyBeforePage(key, (event->state & GDK_CONTROL_MASK) != 0,
                                               (event->state & GDK_SHIFT_MASK) != 0,
                                               (event->state & GDK_MOD1_MASK) != 0))
            return TRUE;
        if (event->keyval != GDK_KEY_Escape && !event->is_modifier)
            native.m_policy.OnKey(event->hardware_keycode, true);
        if (IsScrollingKey(event->keyval))
            native.m_scroll.OnInput(CUserScrolling::Input::Key);
        return FALSE;
    }

    static gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data)
    {
        Of(data).m_policy.OnKey(event->hardware_keycode, false);
        return FALSE;
    }

    static gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer data)
    {
        Of(data).m_policy.OnFocusOut();
        return FALSE;
    }

    // The context menu is the user's own: choosing from it counts as the input it took.
    static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*,
                                  gpointer data)
    {
        Of(data).m_policy.OnInput();
        RelabelInKorean(menu);
        return FALSE;
    }

    // The policy counts the page's moves, and may end it, before the history watch looks.
    static void OnUriNotify(WebKitWebView*, GParamSpec*, gpointer data)
    {
        CNativeView& self = Of(data);
        self.m_policy.OnAddressChanged();
        self.m_history.OnAddressChanged();
    }

    static void OnHistoryChanged(WebKitBackForwardList*, WebKitBackForwardListItem*, gpointer, gpointer data)
    {
        Of(data).m_history.OnHistoryChanged();
    }

    static void OnResponsiveNotify(WebKitWebView* view, GParamSpec*, gpointer data)
    {
        Of(data).m_policy.OnResponsiveChanged(webkit_web_view_get_is_web_process_responsive(view));
    }

    static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data)
    {
        CNativeView& self = Of(data);
        self.ClosePageDialog();
        if (self.m_listener != nullptr)
            self.m_listener->OnWebProcessGone(EndOf(reason));
    }

    static void OnDestroy(GtkWidget*, gpointer data) { Of(data).ClosePageDialog(); }

    static void OnMouseTargetChanged(WebKitWebView*, WebKitHitTestResult* hit, guint, gpointer data)
    {
        const char* link =
            webkit_hit_test_result_context_is_link(hit) ? webkit_hit_test_result_get_link_uri(hit) : nullptr;
        if (IListener* listener = Of(data).m_listener)
            listener->OnStatusText(link != nullptr ? wxString::FromUTF8(link) : wxString());
    }

    // While a page loads, the status bar says which server it comes from and how far it has come,
    // so that a server slow to answer is seen waiting for, not taken for an empty page.
    static void OnLoadProgress(WebKitWebView* view, GParamSpec*, gpointer data)
    {
        wxString text;
        if (webkit_web_view_is_loading(view)) {
            const char* uri = webkit_web_view_get_uri(view);
            text = wxString::Format(LoadResourceString(IDS_PAGE_LOADING),
                                    uri != nullptr ? wxURI(wxString::FromUTF8(uri)).GetServer() : wxString(),
                                    static_cast<int>(webkit_web_view_get_estimated_load_progress(view) * 100));
        }
        if (IListener* listener = Of(data).m_listener)
            listener->OnStatusText(text);
    }

    // Without a GPU, WebKit keeps the page's last frame in shared memory and paints a partial
    // redraw of it into the vertically mirrored rectangle, so the part of the page a closing menu
    // uncovers stays blank. A full redraw is painted right: a partial one asks for it, once, in
    // case the view's parent keeps every redraw partial.
    static gboolean OnDraw(GtkWidget* view, cairo_t* cr, gpointer data)
    {
        CNativeView& self = Of(data);
        GdkRectangle clip;
        const bool partial = gdk_cairo_get_clip_rectangle(cr, &clip) &&
                             (clip.x > 0 || clip.y > 0 || clip.x + clip.width < gtk_widget_get_allocated_width(view) ||
                              clip.y + clip.height < gtk_widget_get_allocated_height(view));
        const bool ask = partial && !self.m_wholeRedrawAsked;
        self.m_wholeRedrawAsked = ask;
        if (ask)
            gtk_widget_queue_draw(view);
        return FALSE;
    }
};

CNativeView& CNativeView::Attach(WebKitWebView* view, IListener* listener)
{
    auto* native = new CNativeView(view, listener);
    g_object_set_data_full(G_OBJECT(view), kNativeViewKey, native,
                           [](gpointer data) { delete static_cast<CNativeView*>(data); });
    return *native;
}

CNativeView* CNativeView::Of(WebKitWebView* view)
{
    return view != nullptr ? static_cast<CNativeView*>(g_object_get_data(G_OBJECT(view), kNativeViewKey)) : nullptr;
}

CNativeView::CNativeView(WebKitWebView* view, IListener* listener)
    : m_view(view),
      m_listener(listener),
      m_policy(view),
      m_errorPages(view),
      m_history(view,
                [this](const wxString& url) {
                    if (m_listener != nullptr)
                        m_listener->OnSameDocumentNavigation(url);
                }),
      m_accessible(view),
      m_scroll(
          view,
          [this](double top, bool byUser) {
              if (m_listener != nullptr)
                  m_listener->OnPageScrolled(top, byUser);
          },
          [this](const std::string& text) {
              if (m_listener != nullptr)
                  m_listener->OnPageOutline(text);
          })
{
    // Nor the whole screen: a page filling it could draw anything, the program's window included.
    webkit_settings_set_enable_fullscreen(webkit_web_view_get_settings(view), FALSE);

    Connect(view, "load-changed", G_CALLBACK(Handlers::OnLoadChanged));
    Connect(view, "load-failed", G_CALLBACK(Handlers::OnLoadFailed));
    Connect(view, "load-failed-with-tls-errors", G_CALLBACK(Handlers::OnLoadFailedWithTlsErrors));
    Connect(view, "authenticate", G_CALLBACK(Handlers::OnAuthenticate));
    // Addresses a tab cannot show are decided here, before WebKit's default handler loads them.
    Connect(view, "decide-policy", G_CALLBACK(Handlers::OnDecidePolicy));
    Connect(view, "create", G_CALLBACK(Handlers::OnCreate));
    Connect(view, "permission-request", G_CALLBACK(Handlers::OnPermissionRequest));
    Connect(view, "script-dialog", G_CALLBACK(Handlers::OnScriptDialog));
    Connect(view, "print", G_CALLBACK(Handlers::OnPrint));
    Connect(view, "button-press-event", G_CALLBACK(Handlers::OnButtonPress));
    Connect(view, "button-release-event", G_CALLBACK(Handlers::OnButtonRelease));
    Connect(view, "scroll-event", G_CALLBACK(Handlers::OnScrollEvent));
    Connect(view, "motion-notify-event", G_CALLBACK(Handlers::OnMotion));
    Connect(view, "key-press-event", G_CALLBACK(Handlers::OnKeyPress));
    Connect(view, "key-release-event", G_CALLBACK(Handlers::OnKeyRelease));
    Connect(view, "focus-out-event", G_CALLBACK(Handlers::OnFocusOut));
    Connect(view, "context-menu", G_CALLBACK(Handlers::OnContextMenu));
    Connect(view, "notify::uri", G_CALLBACK(Handlers::OnUriNotify));
    Connect(webkit_web_view_get_back_forward_list(view), "changed", G_CALLBACK(Handlers::OnHistoryChanged));
    Connect(view, "notify::is-web-process-responsive", G_CALLBACK(Handlers::OnResponsiveNotify));
    Connect(view, "web-process-terminated", G_CALLBACK(Handlers::OnWebProcessTerminated));
    Connect(view, "destroy", G_CALLBACK(Handlers::OnDestroy));
    Connect(view, "mouse-target-changed", G_CALLBACK(Handlers::OnMouseTargetChanged));
    Connect(view, "notify::estimated-load-progress", G_CALLBACK(Handlers::OnLoadProgress));
    Connect(view, "notify::is-loading", G_CALLBACK(Handlers::OnLoadProgress));
    Connect(view, "draw", G_CALLBACK(Handlers::OnDraw));
}

CNativeView::~CNativeView() = default;

void CNativeView::Connect(void* instance, const char* signal, CSignalConnection::Callback handler)
{
    m_signals.emplace_back(instance, signal, handler, this);
}

void CNativeView::ShowPageDialog(WebKitScriptDialog* dialog)
{
    ClosePageDialog();
    m_pageDialog = ShowScriptDialog(m_view, dialog);
    m_pageDialogClosed.emplace(m_pageDialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                                   CNativeView& self = Handlers::Of(data);
                                   self.m_pageDialog = nullptr;
                                   self.m_pageDialogClosed.reset();
                               }),
                               this);
}

// The page the question came from is gone: another page took the tab, its process ended, or the
// tab closed.
void CNativeView::ClosePageDialog()
{
    if (m_pageDialog != nullptr)
        gtk_widget_destroy(m_pageDialog);
}

void CNativeView::OnStayed()
{
    if (m_listener != nullptr)
        m_listener->OnStayed();
}
