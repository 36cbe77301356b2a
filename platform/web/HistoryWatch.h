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

    /// Watches `view`, telling `listener`, as the view's signals are handed on to it.
    CHistoryWatch(WebKitWebView* view, Listener listener);
    ~CHistoryWatch();
    CHistoryWatch(const CHistoryWatch&) = delete;
    CHistoryWatch& operator=(const CHistoryWatch&) = delete;

    void OnLoadStarted() { m_loading = true; }
    void OnCommitted();
    /// A load failed: the tab stays where it was.
    void OnLoadFailed() { m_loading = false; }
    void OnAddressChanged() { Recheck(); }
    void OnHistoryChanged();

private:
    void Rebase();
    void Recheck();
    void Check();

    WebKitWebView* m_view;
    struct _GObject* m_history;  // the view's back-forward list, held while the view is taken apart
    Listener m_listener;
    bool m_loading = false;              // from a load's start to its commit or failure
    struct _GObject* m_entry = nullptr;  // the history entry at the last commit or navigation told
    std::string m_address;               // at the last commit or navigation told
    unsigned m_check = 0;                // the pending check's idle source
};
