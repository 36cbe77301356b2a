#pragma once

#include <wx/string.h>

#include <functional>

#include <string>

typedef struct _WebKitWebView WebKitWebView;

/// Tells of the navigations inside a page's document that give its tab a new history entry or
/// move between entries (history.pushState, a fragment, Back and Forward among them), with the
/// address each ends at. Not told: history.replaceState, which only tidies the entry's address;
/// a load's own address changes while it starts and is redirected; and loads, which commit.
class CHistoryWatch {
public:
    using Listener = std::function<void(const wxString& url)>;

    /// Watches `view` for as long as the view lives, telling `listener`.
    static CHistoryWatch& Attach(WebKitWebView* view, Listener listener);
    /// Tells nobody any more, for a listener that goes before the view.
    void Forget() { m_listener = nullptr; }

    ~CHistoryWatch();

private:
    explicit CHistoryWatch(WebKitWebView* view, Listener listener);

    void OnLoadChanged(int event);
    void OnHistoryChanged();
    void Rebase();
    void Recheck();
    void Check();

    WebKitWebView* m_view;
    struct _GObject* m_history;  // the view's back-forward list
    Listener m_listener;
    bool m_loading = false;              // from a load's start to its commit
    struct _GObject* m_entry = nullptr;  // the history entry at the last commit or navigation told
    std::string m_address;               // at the last commit or navigation told
    unsigned m_check = 0;                // the pending check's idle source
};
