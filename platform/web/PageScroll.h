#pragma once

#include "web/SignalConnection.h"
#include "web/UserScrolling.h"

#include <functional>
#include <optional>
#include <string>

typedef struct _WebKitWebView WebKitWebView;

/// The page side of scrolling pages together. A script of the program's own, in a script world
/// that the page can neither see nor reach, tells where the page's view stands whenever the page
/// scrolls, and the page's outline (see CPageOutline) once it is built and again whenever its
/// layout changes; it scrolls the page when asked. Frames and boxes that scroll inside the page
/// tell nothing. Whether a scroll was the user's is told by the inputs the view had before it.
class CPageScroll {
public:
    /// What the view's tab hears: the page's view stands at `top`, by the user's scroll or not.
    using ScrolledListener = std::function<void(double top, bool byUser)>;
    /// The page's outline in the script's text, or empty for a page that has told none yet.
    using OutlineListener = std::function<void(const std::string& text)>;

    CPageScroll(WebKitWebView* view, ScrolledListener scrolled, OutlineListener outline);

    /// A turn of the wheel, a scrolling key or a button's release on the view.
    void OnInput(CUserScrolling::Input input);
    /// A button pressed at (`x`, `y`) in the view.
    void OnPress(double x, double y);
    /// The pointer moved to (`x`, `y`) in the view with a button held.
    void OnDrag(double x, double y);
    /// Another page is in the view.
    void OnCommitted();
    /// Scrolls the page at once so that the top of its view stands at `top`.
    void ScrollTo(double top);

private:
    void OnMessage(const std::string& message);

    WebKitWebView* m_view;
    ScrolledListener m_scrolled;
    OutlineListener m_outline;
    CUserScrolling m_user;
    double m_pressX = 0, m_pressY = 0;
    std::optional<CSignalConnection> m_messages;
};
