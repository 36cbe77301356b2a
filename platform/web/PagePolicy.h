#pragma once

#include "web/UserGestures.h"

#include <wx/string.h>

#include <functional>
#include <set>
#include <string>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPrintOperation WebKitPrintOperation;

/// Decides everything a page of one web view asks for beyond the page itself: new windows,
/// addresses of other programs, printing, downloads, permissions and the whole screen. Pages
/// are not trusted: what reaches the desktop or the user needs a recent click or key press of
/// the user's on that page, once per input and kind, so no page can flood either. One dialog
/// at a time: what a page asks for while any dialog of the program's is open is refused, not
/// kept, since a dialog coming up once the first is closed, long after the click, would seem to
/// come from nowhere.
class CPagePolicy {
public:
    /// Gives `view` a policy of its own, which decides for it for as long as the view lives:
    /// pages can still ask while their window is being taken down.
    static void Attach(WebKitWebView* view);
    /// The policy of `view`, or null when it has none.
    static CPagePolicy* Of(WebKitWebView* view);

    /// A page's request for a new window on `url`: handed to the desktop's browser (http and
    /// https only) once per input.
    void OpenNewWindow(const wxString& url);
    /// Whether the navigation the page has just completed came of an input of the user's,
    /// taking that input: each input leads to one navigation at most.
    bool TakeNavigationInput();
    /// Whether a download of `uri` that WebKit is starting may go on to ask where it goes.
    bool AdmitDownload(const std::string& uri);

    /// Shows the print dialog over the window of `view`, printing with `operation` (a new one
    /// when null); does nothing while any dialog of the program's is open.
    static void RunPrintDialog(WebKitWebView* view, WebKitPrintOperation* operation = nullptr);

    // The native signals' work, public for their callbacks only.
    void OnInput();
    void OnKey(unsigned keycode, bool pressed);
    void OnFocusOut() { m_keysDown.clear(); }
    void OnCommitted();
    bool OnNavigationAction(const std::string& uri, bool userGesture, bool redirect);
    bool OnDownloadResponse(const std::string& uri, const std::string& disposition);
    void OnShownResponse(const std::string& uri);
    void OnCannotShow(const std::string& uri);
    void OnPrint(WebKitPrintOperation* operation);
    bool AllowScriptDialog();
    /// Whether the user has given the page shown any input: only then can it hold what the user put in.
    bool HadInput() const { return m_gestures.HadInput(); }
    void OnResponsiveChanged(bool responsive);
    void OnAddressChanged();

    /// Tells `listener` whenever the user chooses to stay on a page that asked before it was left.
    void OnStayedTell(std::function<void()> listener) { m_stayed = std::move(listener); }
    void OnStayed();

    /// Whether the page was ended for changing its address without end; where it was is no
    /// place to go back to.
    bool WasEndedForMoving() const { return m_endedForMoving; }

private:
    explicit CPagePolicy(WebKitWebView* view) : m_view(view) {}
    ~CPagePolicy();

    bool HasDownloadGrant(const std::string& uri) const;
    void EndPage(const wxString& why);

    WebKitWebView* m_view;
    CUserGestures m_gestures;
    std::set<unsigned> m_keysDown;  // held keys repeat; only their first press is an input
    std::string m_downloadGrant;    // the address a click's navigation may download
    CUserGestures::Clock::time_point m_downloadGrantTime;
    std::set<std::string> m_downloads;              // admitted by their response, not started yet
    bool m_dialogShown = false;                     // by the page now shown
    unsigned m_unresponsiveTimer = 0;               // GLib source ending a hung web process, while one runs
    CUserGestures::Clock::time_point m_movesSince;  // the second in which address changes are counted
    unsigned m_moves = 0;
    bool m_endedForMoving = false;
    std::function<void()> m_stayed;
};
