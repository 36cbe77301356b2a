#include "web/PagePolicy.h"

#include "desktop/ExternalBrowser.h"
#include "desktop/ModalWindows.h"
#include "desktop/PrintChoices.h"
#include "desktop/StandardError.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"
#include "web/DownloadPrompt.h"

#include <webkit2/webkit2.h>
#include <wx/app.h>

namespace {

constexpr unsigned kUnresponsiveSeconds = 10;
// Far more than any page needs (an address kept in step with scrolling changes some 60 times a
// second), far fewer than a page that moves in a loop makes.
constexpr unsigned kMovesPerSecond = 200;

CUserGestures::Clock::time_point Now() { return CUserGestures::Clock::now(); }

// Addresses loaded from a server or a file; the others belong to other programs, or to the
// engine itself.
bool IsLoadable(const std::string& uri)
{
    gchar* scheme = g_uri_parse_scheme(uri.c_str());
    const bool loadable =
        scheme != nullptr && (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0 ||
                              g_ascii_strcasecmp(scheme, "file") == 0);
    g_free(scheme);
    return loadable;
}

// What the user asked to open and the desktop could not: nothing else would show for it.
void SayNotOpened(const wxString& url)
{
    wxTheApp->CallAfter([url] {
        AfxMessageBox(LoadResourceString(IDS_NOT_OPENED),
                      wxString::Format(LoadResourceString(IDS_NOT_OPENED_WHY), url));
    });
}

// The user agreed to a click's request for an address no tab shows.
void AskToHandOver(const wxString& url)
{
    if (IsModalWindowShown())
        return;
    if (AfxMessageBox(LoadResourceString(IDS_OTHER_PROGRAM),
                      wxString::Format(LoadResourceString(IDS_OTHER_PROGRAM_ASK), url),
                      wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) == wxYES)
        OpenWithDesktopHandler(url, SayNotOpened);
}

}  // namespace

CPagePolicy::~CPagePolicy()
{
    if (m_unresponsiveTimer != 0)
        g_source_remove(m_unresponsiveTimer);
}

bool CPagePolicy::DecideNavigation(const std::string& uri, bool userGesture, bool redirect)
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

void CPagePolicy::DecideNewWindow(const wxString& url)
{
    if (m_gestures.Take(CUserGestures::Use::NewWindow, Now()))
        OpenInExternalBrowser(url, SayNotOpened);
}

CPagePolicy::ResponseVerdict CPagePolicy::DecideResponse(const std::string& uri, bool showable,
                                                         const std::string& disposition)
{
    // Schemes that WebKit shows by itself but no tab may (its own resources, resource:): the
    // click that asked for one was let through only for the failure it would report.
    if (uri.empty() || !IsWebScheme(wxString::FromUTF8(uri)))
        return ResponseVerdict::Ignore;
    if (showable && g_ascii_strncasecmp(disposition.c_str(), "attachment", 10) != 0) {
        // The click's navigation ended in a page, not a download: nothing more may be downloaded on it.
        if (uri == m_downloadGrant)
            m_downloadGrant.clear();
        return ResponseVerdict::Show;
    }
    if (!HasDownloadGrant(uri))
        return ResponseVerdict::Ignore;  // no click of the user's asked for it: dropped without a word
    m_downloadGrant.clear();
    // A name with a folder part or control characters is a hostile server's: WebKitGTK 2.50's
    // network process dies on it before it reaches the program, and 2.54 keeps only its last
    // part. Such a file is refused here, with the reason, whatever the engine.
    if (NamesUnsafeFile(disposition)) {
        const wxString address = wxString::FromUTF8(uri);
        wxTheApp->CallAfter([address] {
            AfxMessageBox(LoadResourceString(IDS_UNSAFE_DOWNLOAD_NAME), address, wxOK | wxICON_EXCLAMATION);
        });
        return ResponseVerdict::Ignore;
    }
    m_downloads.insert(uri);
    return ResponseVerdict::Download;
}

// The first dialog a page shows is shown; later ones need an input of the user's since, so that
// a page cannot keep the tab behind one box after another, and none opens over another dialog.
// The question before a page is left guards what the user put into the page, so it is asked
// whenever the page has had an input of the user's, as browsers do, and left unasked (the page
// let go) when it has had none; while another dialog is open it cannot be asked, and the page stays.
CPagePolicy::DialogVerdict CPagePolicy::DecideScriptDialog(bool beforeLeaving)
{
    if (beforeLeaving && !m_gestures.HadInput())
        return DialogVerdict::Accept;
    if (IsModalWindowShown())
        return DialogVerdict::Refuse;
    return beforeLeaving || AllowScriptDialog() ? DialogVerdict::Show : DialogVerdict::Refuse;
}

// Only the main frame's failures are reported; a frame's address of another program fails
// unseen, so only the page itself can ever ask. Whatever the failure of an address that is not
// loaded from a server or a file (a redirect to mailto:, resource: or data:, among others), the
// tab stays on its page, with no error page under that address.
bool CPagePolicy::KeepsPageOnFailure(const std::string& uri, bool cannotShow)
{
    if (uri.empty() || IsLoadable(uri))
        return false;
    if (cannotShow)
        OnCannotShow(uri);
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

void CPagePolicy::OnPrint(WebKitPrintOperation* operation)
{
    if (m_gestures.Take(CUserGestures::Use::Print, Now()))
        RunPrintDialog(m_view, operation);
}

bool CPagePolicy::TakeNavigationInput() { return m_gestures.Take(CUserGestures::Use::Navigation, Now()); }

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

void CPagePolicy::RunPrintDialog(WebKitWebView* view, WebKitPrintOperation* operation)
{
    if (IsModalWindowShown())
        return;
    WebKitPrintOperation* printing =
        operation != nullptr ? WEBKIT_PRINT_OPERATION(g_object_ref(operation)) : webkit_print_operation_new(view);
    // Each print dialog starts from what the user chose last, here or in Print Setup.
    CPrintChoices& choices = CPrintChoices::OfRun();
    if (choices.Settings() != nullptr)
        webkit_print_operation_set_print_settings(printing, choices.Settings());
    if (choices.PageSetup() != nullptr)
        webkit_print_operation_set_page_setup(printing, choices.PageSetup());
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    if (webkit_print_operation_run_dialog(printing, GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr) ==
        WEBKIT_PRINT_OPERATION_RESPONSE_PRINT)
        choices.Keep(webkit_print_operation_get_print_settings(printing),
                     webkit_print_operation_get_page_setup(printing));
    g_object_unref(printing);
}

bool CPagePolicy::HasDownloadGrant(const std::string& uri) const
{
    return !uri.empty() && uri == m_downloadGrant && Now() - m_downloadGrantTime <= CUserGestures::kLifetime;
}

bool CPagePolicy::AllowScriptDialog()
{
    if (m_dialogShown && !m_gestures.Take(CUserGestures::Use::ScriptDialog, Now()))
        return false;
    m_dialogShown = true;
    return true;
}

void CPagePolicy::OnCannotShow(const std::string& uri)
{
    if (!m_gestures.Take(CUserGestures::Use::OtherProgram, Now()))
        return;
    const wxString url = wxString::FromUTF8(uri);
    // Asked from the event loop: a modal box must not run inside WebKit's signal.
    wxTheApp->CallAfter([url] { AskToHandOver(url); });
}

void CPagePolicy::EndPage(const wxString& why)
{
    WriteStandardError(wxString::Format("ORVANTE: %s: %s", wxString::FromUTF8(webkit_web_view_get_uri(m_view)), why));
    webkit_web_view_terminate_web_process(m_view);
}
