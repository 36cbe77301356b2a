#include "web/PagePolicy.h"

#include "desktop/ExternalBrowser.h"
#include "desktop/ModalWindows.h"
#include "desktop/StandardError.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "web/ScriptDialog.h"

#include <webkit2/webkit2.h>
#include <wx/app.h>

namespace {

constexpr char kPolicyKey[] = "orvante-page-policy";
constexpr unsigned kUnresponsiveSeconds = 10;
// Far more than any page needs (an address kept in step with scrolling changes some 60 times a
// second), far fewer than a page that moves in a loop makes.
constexpr unsigned kMovesPerSecond = 200;

CUserGestures::Clock::time_point Now() { return CUserGestures::Clock::now(); }

CPagePolicy& PolicyOf(gpointer data) { return *static_cast<CPagePolicy*>(data); }

// A click or a key press on the page; Escape and lone modifiers give the page nothing, as in
// browsers, so that leaving something never allows something else.
gboolean OnButtonPress(GtkWidget*, GdkEvent*, gpointer data)
{
    PolicyOf(data).OnInput();
    return FALSE;
}

gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data)
{
    if (event->keyval != GDK_KEY_Escape && !event->is_modifier)
        PolicyOf(data).OnKey(event->hardware_keycode, true);
    return FALSE;
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data)
{
    PolicyOf(data).OnKey(event->hardware_keycode, false);
    return FALSE;
}

gboolean OnFocusOut(GtkWidget*, GdkEvent*, gpointer data)
{
    PolicyOf(data).OnFocusOut();
    return FALSE;
}

// What an input allowed belongs to the page it was given on, not to the next one.
void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data)
{
    if (event == WEBKIT_LOAD_COMMITTED)
        PolicyOf(data).OnCommitted();
}

// The question before a page is left guards what the user put into the page, so it is asked
// whenever the page has had an input of the user's, as browsers do, and left unasked (the page
// let go) when it has had none. While another dialog is open it cannot be asked, and the page stays.
gboolean AskBeforeLeaving(WebKitWebView* view, WebKitScriptDialog* dialog, CPagePolicy& policy)
{
    if (!policy.HadInput()) {
        webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    } else if (IsModalWindowShown()) {
        webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
        policy.OnStayed();
    } else {
        ShowScriptDialog(view, dialog);
    }
    return TRUE;
}

// A page's alert, confirm or prompt, in the program's own dialog: the first a page shows is
// shown; later ones need an input of the user's since, so that a page cannot keep the tab
// behind one box after another, and none opens over another dialog. Refused, a question is
// answered "no".
gboolean OnScriptDialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer data)
{
    const WebKitScriptDialogType type = webkit_script_dialog_get_dialog_type(dialog);
    if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
        return AskBeforeLeaving(view, dialog, PolicyOf(data));
    if (!IsModalWindowShown() && PolicyOf(data).AllowScriptDialog()) {
        ShowScriptDialog(view, dialog);
        return TRUE;
    }
    if (type == WEBKIT_SCRIPT_DIALOG_CONFIRM)
        webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
    return TRUE;
}

void OnResponsiveNotify(WebKitWebView* view, GParamSpec*, gpointer data)
{
    PolicyOf(data).OnResponsiveChanged(webkit_web_view_get_is_web_process_responsive(view));
}

void OnUriNotify(WebKitWebView*, GParamSpec*, gpointer data) { PolicyOf(data).OnAddressChanged(); }

// The context menu is the user's own: choosing from it counts as the input it took.
gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer data)
{
    PolicyOf(data).OnInput();
    return FALSE;
}

// WebKit asks for a view for window.open() from a click and for the context menu's "Open Link
// in New Window". None is made: the address goes to the desktop's browser instead.
GtkWidget* OnCreate(WebKitWebView*, WebKitNavigationAction* action, gpointer data)
{
    WebKitURIRequest* request = webkit_navigation_action_get_request(action);
    const char* uri = request != nullptr ? webkit_uri_request_get_uri(request) : nullptr;
    if (uri != nullptr)
        PolicyOf(data).OpenNewWindow(wxString::FromUTF8(uri));
    return nullptr;
}

// Pages get no location, notifications, camera or microphone: every such request is denied.
gboolean OnPermissionRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer)
{
    webkit_permission_request_deny(request);
    return TRUE;
}

std::string DispositionOf(WebKitURIResponse* response)
{
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* value = headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    return value != nullptr ? value : "";
}

// What WebKit would do by itself with a response: show it or download it.
bool IsDownload(WebKitResponsePolicyDecision* decision, const std::string& disposition)
{
    return !webkit_response_policy_decision_is_mime_type_supported(decision) ||
           g_ascii_strncasecmp(disposition.c_str(), "attachment", 10) == 0;
}

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data)
{
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (PolicyOf(data).OnNavigationAction(uri != nullptr ? uri : "",
                                              webkit_navigation_action_is_user_gesture(action),
                                              webkit_navigation_action_is_redirect(action)))
            return FALSE;
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response_decision));
        // Schemes that WebKit shows by itself but no tab may (its own resources, resource:):
        // the click that asked for one was let through only for the failure it would report.
        if (uri == nullptr || !IsWebScheme(wxString::FromUTF8(uri))) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        WebKitURIResponse* response = webkit_response_policy_decision_get_response(response_decision);
        const std::string disposition = DispositionOf(response);
        if (!IsDownload(response_decision, disposition)) {
            PolicyOf(data).OnShownResponse(uri);
            return FALSE;
        }
        if (PolicyOf(data).OnDownloadResponse(uri, disposition))
            webkit_policy_decision_download(decision);
        else
            webkit_policy_decision_ignore(decision);
        return TRUE;
    }
    return FALSE;
}

// Only the main frame's failures are reported here; a frame's address of another program fails
// unseen, so only the page itself can ever ask. Whatever the failure of an address that is not
// loaded from a server or a file (a redirect to mailto:, resource: or data:, among others), the
// tab stays on its page, with no error page under that address.
gboolean OnLoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data)
{
    gchar* scheme = uri != nullptr ? g_uri_parse_scheme(uri) : nullptr;
    const bool loadable =
        scheme != nullptr && (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0 ||
                              g_ascii_strcasecmp(scheme, "file") == 0);
    g_free(scheme);
    if (uri == nullptr || loadable)
        return FALSE;
    if (g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI))
        PolicyOf(data).OnCannotShow(uri);
    return TRUE;
}

gboolean OnPrint(WebKitWebView*, WebKitPrintOperation* operation, gpointer data)
{
    PolicyOf(data).OnPrint(operation);
    return TRUE;
}

// The user agreed to a click's request for an address no tab shows.
void AskToHandOver(const wxString& url)
{
    if (IsModalWindowShown())
        return;
    if (AfxMessageBox(LoadResourceString(IDS_OTHER_PROGRAM),
                      wxString::Format(LoadResourceString(IDS_OTHER_PROGRAM_ASK), url),
                      wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES)
        OpenWithDesktopHandler(url);
}

bool HasUnsafeCharacter(const std::string& text)
{
    for (const char c : text)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// As sent and unescaped, so that an escaped separator or NUL counts as one.
bool HasUnsafeName(const std::string& disposition)
{
    if (HasUnsafeCharacter(disposition) || disposition.find("%00") != std::string::npos)
        return true;
    gchar* decoded = g_uri_unescape_string(disposition.c_str(), nullptr);
    const bool unsafe = decoded != nullptr && HasUnsafeCharacter(decoded);
    g_free(decoded);
    return unsafe;
}

}  // namespace

void CPagePolicy::Attach(WebKitWebView* view)
{
    auto* policy = new CPagePolicy(view);
    g_object_set_data_full(G_OBJECT(view), kPolicyKey, policy,
                           [](gpointer data) { delete static_cast<CPagePolicy*>(data); });
    g_signal_connect(view, "button-press-event", G_CALLBACK(OnButtonPress), policy);
    g_signal_connect(view, "key-press-event", G_CALLBACK(OnKeyPress), policy);
    g_signal_connect(view, "key-release-event", G_CALLBACK(OnKeyRelease), policy);
    g_signal_connect(view, "focus-out-event", G_CALLBACK(::OnFocusOut), policy);
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), policy);
    g_signal_connect(view, "script-dialog", G_CALLBACK(OnScriptDialog), policy);
    g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(OnResponsiveNotify), policy);
    g_signal_connect(view, "notify::uri", G_CALLBACK(OnUriNotify), policy);
    g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), policy);

    g_signal_connect(view, "create", G_CALLBACK(OnCreate), policy);
    g_signal_connect(view, "permission-request", G_CALLBACK(OnPermissionRequest), policy);
    // Nor the whole screen: a page filling it could draw anything, the program's window included.
    webkit_settings_set_enable_fullscreen(webkit_web_view_get_settings(view), FALSE);
    // Addresses a tab cannot show are decided here, before WebKit's default handler loads them.
    g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), policy);
    g_signal_connect(view, "load-failed", G_CALLBACK(OnLoadFailed), policy);
    g_signal_connect(view, "print", G_CALLBACK(::OnPrint), policy);
}

CPagePolicy::~CPagePolicy()
{
    if (m_unresponsiveTimer != 0)
        g_source_remove(m_unresponsiveTimer);
}

CPagePolicy* CPagePolicy::Of(WebKitWebView* view)
{
    return view != nullptr ? static_cast<CPagePolicy*>(g_object_get_data(G_OBJECT(view), kPolicyKey)) : nullptr;
}

void CPagePolicy::OnInput() { m_gestures.OnInput(Now()); }

void CPagePolicy::OnKey(unsigned keycode, bool pressed)
{
    if (!pressed)
        m_keysDown.erase(keycode);
    else if (m_keysDown.insert(keycode).second)
        OnInput();
}

void CPagePolicy::OnCommitted()
{
    m_gestures = CUserGestures();
    m_dialogShown = false;
    m_endedForMoving = false;
}

bool CPagePolicy::HasDownloadGrant(const std::string& uri) const
{
    return !uri.empty() && uri == m_downloadGrant && Now() - m_downloadGrantTime <= CUserGestures::kLifetime;
}

void CPagePolicy::OnShownResponse(const std::string& uri)
{
    // The click's navigation ended in a page, not a download: nothing more may be downloaded on it.
    if (uri == m_downloadGrant)
        m_downloadGrant.clear();
}

bool CPagePolicy::AllowScriptDialog()
{
    if (m_dialogShown && !m_gestures.Take(CUserGestures::Use::ScriptDialog, Now()))
        return false;
    m_dialogShown = true;
    return true;
}

// A page that keeps its web process from answering (a script that never ends) would hold the tab
// for good, and every address sent to it would go nowhere. After a while it is ended; the view
// then goes where it was sent meanwhile, or shows the notice of a stopped page.
void CPagePolicy::OnResponsiveChanged(bool responsive)
{
    if (responsive) {
        if (m_unresponsiveTimer != 0)
            g_source_remove(m_unresponsiveTimer);
        m_unresponsiveTimer = 0;
        return;
    }
    if (m_unresponsiveTimer != 0)
        return;
    m_unresponsiveTimer = g_timeout_add_seconds(
        kUnresponsiveSeconds,
        [](gpointer data) -> gboolean {
            auto* policy = static_cast<CPagePolicy*>(data);
            policy->m_unresponsiveTimer = 0;
            if (!webkit_web_view_get_is_web_process_responsive(policy->m_view))
                policy->EndPage(wxString::Format(LoadResourceString(IDS_PAGE_UNRESPONSIVE), kUnresponsiveSeconds));
            return G_SOURCE_REMOVE;
        },
        this);
}

// A page that changes its address in a loop (a new fragment on every hashchange) floods the
// program with the engine's news of each change faster than it can take them in, and its memory
// grows by tens of megabytes a second. Such a page is ended.
void CPagePolicy::OnAddressChanged()
{
    const auto now = Now();
    if (now - m_movesSince >= std::chrono::seconds(1)) {
        m_movesSince = now;
        m_moves = 0;
    }
    if (++m_moves == kMovesPerSecond + 1) {
        m_endedForMoving = true;
        EndPage(wxString::Format(LoadResourceString(IDS_PAGE_MOVES_TOO_OFTEN), kMovesPerSecond));
    }
}

void CPagePolicy::OnStayed()
{
    if (m_stayed)
        m_stayed();
}

void CPagePolicy::EndPage(const wxString& why)
{
    WriteStandardError(wxString::Format("ORVANTE: %s: %s", wxString::FromUTF8(webkit_web_view_get_uri(m_view)), why));
    webkit_web_view_terminate_web_process(m_view);
}

void CPagePolicy::OpenNewWindow(const wxString& url)
{
    if (m_gestures.Take(CUserGestures::Use::NewWindow, Now()))
        OpenInExternalBrowser(url);
}

bool CPagePolicy::TakeNavigationInput() { return m_gestures.Take(CUserGestures::Use::Navigation, Now()); }

bool CPagePolicy::OnNavigationAction(const std::string& uri, bool userGesture, bool redirect)
{
    if (IsWebScheme(wxString::FromUTF8(uri))) {
        // A click's navigation may end in one download; a redirect carries that on.
        if (userGesture && m_gestures.Take(CUserGestures::Use::Download, Now())) {
            m_downloadGrant = uri;
            m_downloadGrantTime = Now();
        } else if (redirect && HasDownloadGrant(m_downloadGrant)) {
            m_downloadGrant = uri;
        }
        return true;
    }
    // An address of another program: WebKit is let fail it, which tells the page's own request
    // (reported as a failure) from a frame's (not reported). Without a click, it goes nowhere.
    return userGesture;
}

bool CPagePolicy::OnDownloadResponse(const std::string& uri, const std::string& disposition)
{
    if (!HasDownloadGrant(uri))
        return false;  // no click of the user's asked for it: dropped without a word
    m_downloadGrant.clear();
    // A name with a folder part or control characters is a hostile server's: WebKitGTK 2.50's
    // network process dies on it before it reaches the program, and 2.54 keeps only its last
    // part. Such a file is refused here, with the reason, whatever the engine.
    if (HasUnsafeName(disposition)) {
        const wxString address = wxString::FromUTF8(uri);
        wxTheApp->CallAfter([address] {
            AfxMessageBox(LoadResourceString(IDS_UNSAFE_DOWNLOAD_NAME), address, wxOK | wxICON_EXCLAMATION);
        });
        return false;
    }
    m_downloads.insert(uri);
    return true;
}

bool CPagePolicy::AdmitDownload(const std::string& uri)
{
    if (m_downloads.erase(uri) > 0)
        return true;
    // Downloads that no response decided: a download link's click, the context menu's items.
    if (HasDownloadGrant(uri)) {
        m_downloadGrant.clear();
        return true;
    }
    return m_gestures.Take(CUserGestures::Use::Download, Now());
}

void CPagePolicy::OnCannotShow(const std::string& uri)
{
    if (!m_gestures.Take(CUserGestures::Use::OtherProgram, Now()))
        return;
    const wxString url = wxString::FromUTF8(uri);
    // Asked from the event loop: a modal box must not run inside WebKit's signal.
    wxTheApp->CallAfter([url] { AskToHandOver(url); });
}

void CPagePolicy::OnPrint(WebKitPrintOperation* operation)
{
    if (m_gestures.Take(CUserGestures::Use::Print, Now()))
        RunPrintDialog(m_view, operation);
}

void CPagePolicy::RunPrintDialog(WebKitWebView* view, WebKitPrintOperation* operation)
{
    if (IsModalWindowShown())
        return;
    WebKitPrintOperation* printing =
        operation != nullptr ? WEBKIT_PRINT_OPERATION(g_object_ref(operation)) : webkit_print_operation_new(view);
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    webkit_print_operation_run_dialog(printing, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr);
    g_object_unref(printing);
}
