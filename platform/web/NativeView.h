#pragma once

#include "web/ErrorPages.h"
#include "web/HistoryWatch.h"
#include "web/PageAccessible.h"
#include "web/PagePolicy.h"
#include "web/PageScroll.h"
#include "web/SignalConnection.h"

#include <wx/string.h>

#include <optional>
#include <vector>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitScriptDialog WebKitScriptDialog;
typedef struct _WebKitWebView WebKitWebView;

/// How a tab's web process came to an end.
enum class WebProcessEnd {
    Crashed,              ///< by itself, or killed
    ExceededMemoryLimit,  ///< by the engine, for the memory it took
    EndedByProgram,       ///< by the page policy, for a page that stopped answering or would not stop moving
};

/// What the program keeps on one WebKit view for as long as the view lives: pages can still
/// ask while their window is being taken down. It holds the view's page policy, error pages
/// history watch and scrolling, and the one handler of each of the view's signals, which hands the
/// signal on to them in a stated order; what a tab shows of it goes to its listener.
class CNativeView {
public:
    /// What the view's tab hears of its page.
    class IListener {
    public:
        /// The page changed its address without a load: a history entry added or moved to.
        virtual void OnSameDocumentNavigation(const wxString& url) = 0;
        /// The page's web process is gone.
        virtual void OnWebProcessGone(WebProcessEnd end) = 0;
        /// The user chose to stay on a page that asked before it was left.
        virtual void OnStayed() = 0;
        /// What the status bar says of the page: the link under the pointer, how far a load has
        /// come, or nothing.
        virtual void OnStatusText(const wxString& text) = 0;
        /// A key pressed in the page, before the page has it: `key` as wx codes it (WXK_TAB,
        /// 'A'...), or 0 for one the program has no use for. True when the tab took it.
        virtual bool OnKeyBeforePage(int key, bool ctrl, bool shift, bool alt) = 0;
        /// The top of the page's view stands at `top` (the page's pixels), scrolled by the user
        /// or not.
        virtual void OnPageScrolled(double top, bool byUser) = 0;
        /// The page's outline, in its script's text (CPageOutline reads it); empty for a page
        /// that has told none yet.
        virtual void OnPageOutline(const std::string& text) = 0;

    protected:
        ~IListener() = default;
    };

    /// Gives `view` its own, telling `listener` until SetListener changes it.
    static CNativeView& Attach(WebKitWebView* view, IListener* listener);
    /// The one of `view`, or null when it has none.
    static CNativeView* Of(WebKitWebView* view);

    /// Tells `listener` from now on; null for nobody, when the tab goes before the view.
    void SetListener(IListener* listener) { m_listener = listener; }

    CPagePolicy& Policy() { return m_policy; }
    bool IsShowingErrorPage() const { return m_errorPages.IsShowing(); }
    /// The name a screen reader gives the page while it has no title of its own.
    void SetTabName(const wxString& name) { m_accessible.SetTabName(name); }

    /// Scrolls the page at once so that the top of its view stands at `top`.
    void ScrollPageTo(double top) { m_scroll.ScrollTo(top); }

    /// Shows the page's question `dialog` in the program's own dialog, which closes unanswered
    /// once the page is gone.
    void ShowPageDialog(WebKitScriptDialog* dialog);
    /// The user answered the page's question before leaving it by staying.
    void OnStayed();

    ~CNativeView();

private:
    CNativeView(WebKitWebView* view, IListener* listener);
    void Connect(void* instance, const char* signal, CSignalConnection::Callback handler);
    void ClosePageDialog();

    // The signals' handlers, one each; they see the view's parts.
    struct Handlers;

    WebKitWebView* m_view;
    IListener* m_listener;
    CPagePolicy m_policy;
    CErrorPages m_errorPages;
    CHistoryWatch m_history;
    CPageAccessible m_accessible;
    CPageScroll m_scroll;
    GtkWidget* m_pageDialog = nullptr;  // the page's question on screen, if any
    std::optional<CSignalConnection> m_pageDialogClosed;
    bool m_wholeRedrawAsked = false;  // after a partial redraw, until the next redraw
    std::vector<CSignalConnection> m_signals;
};
