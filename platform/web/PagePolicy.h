#pragma once

#include "web/UserGestures.h"

#include <wx/string.h>

#include <set>
#include <string>

typedef struct _WebKitWebView WebKitWebView;
typedef struct _WebKitPrintOperation WebKitPrintOperation;

/// Decides everything a page of one web view asks for beyond the page itself: navigations, new
/// windows, addresses of other programs, responses and downloads, dialogs and printing (a
/// page's permissions and the whole screen are refused outright, with the view). Pages
/// are not trusted: what reaches the desktop or the user needs a recent click or key press of
/// the user's on that page, once per input and kind, so no page can flood either. One dialog
/// at a time: what a page asks for while any dialog of the program's is open is refused, not
/// kept, since a dialog coming up once the first is closed, long after the click, would seem to
/// come from nowhere.
class CPagePolicy {
public:
    /// What becomes of a response the main frame or a subframe received.
    enum class ResponseVerdict { Show, Download, Ignore };
    /// What becomes of a page's alert, confirmation, prompt or question before it is left.
    enum class DialogVerdict { Show, Accept, Refuse };

    /// The policy of `view`'s pages, for as long as the view lives.
    explicit CPagePolicy(WebKitWebView* view) : m_view(view) {}
    ~CPagePolicy();
    CPagePolicy(const CPagePolicy&) = delete;
    CPagePolicy& operator=(const CPagePolicy&) = delete;

    // The decisions, one for each kind of request a page makes.

    /// Whether a navigation to `uri` may go on: any to a web address, and an address of another
    /// program on the user's click only, for WebKit to fail and the failure to be handed over.
    bool DecideNavigation(const std::string& uri, bool userGesture, bool redirect);
    /// A page's request for a new window on `url`: none is made; the address goes to the
    /// desktop's browser (http and https only), once per input.
    void DecideNewWindow(const wxString& url);
    /// What becomes of a response for `uri`: shown when the engine can show it and it is no
    /// attachment; downloaded only as the end of a click's navigation, under a safe name.
    ResponseVerdict DecideResponse(const std::string& uri, bool showable, const std::string& disposition);
    /// Whether a page's dialog is shown; `beforeLeaving` for the question before a page is left.
    DialogVerdict DecideScriptDialog(bool beforeLeaving);
    /// Whether the failure of the main frame's load of `uri` is the policy's to answer, which
    /// leaves the tab on its page: an address not loaded from a server or a file, handed over
    /// to the desktop when `cannotShow` and a click of the user's asked for it.
    bool KeepsPageOnFailure(const std::string& uri, bool cannotShow);
    /// Whether a download of `uri` that WebKit is starting may go on to ask where it goes.
    bool AdmitDownload(const std::string& uri);
    /// The page asks to be printed: the print dialog, once per input.
    void OnPrint(WebKitPrintOperation* operation);
    /// Whether the navigation the page has just completed came of an input of the user's,
    /// taking that input: each input leads to one navigation at most.
    bool TakeNavigationInput();

    // What the page and the user do.

    void OnInput();
    void OnKey(unsigned keycode, bool pressed);
    void OnFocusOut() { m_keysDown.clear(); }
    /// A new page committed: what an input allowed belongs to the page it was given on.
    void OnCommitted();
    void OnResponsiveChanged(bool responsive);
    void OnAddressChanged();

    /// Whether the page was ended for changing its address without end; where it was is no
    /// place to go back to.
    bool WasEndedForMoving() const { return m_endedForMoving; }

    /// Shows the print dialog over the window of `view`, printing with `operation` (a new one
    /// when null); does nothing while any dialog of the program's is open.
    static void RunPrintDialog(WebKitWebView* view, WebKitPrintOperation* operation = nullptr);

private:
    bool HasDownloadGrant(const std::string& uri) const;
    bool AllowScriptDialog();
    void OnCannotShow(const std::string& uri);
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
};
