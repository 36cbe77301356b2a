#pragma once

#include <chrono>
#include <memory>

/// Whether Cut, Copy and Paste are available in one web view. The page is asked without
/// waiting (wxWebView::CanCopy() and its kind spin the event loop inside themselves, so page
/// events could run from within a menu update); callers read the last answers. WebKit calls
/// Copy available on any page, so Copy also needs a selection that is not empty.
class CEditingCommandState {
public:
    enum Command { Cut, Copy, Paste, CommandCount };

    CEditingCommandState();

    /// Asks `webView` (a WebKitWebView) again, unless answers are pending or were asked for recently.
    void Refresh(void* webView);
    /// Makes the next Refresh ask at once, after the selection or the clipboard changed.
    void Invalidate();
    /// The page's last answer; false until it has answered.
    bool IsEnabled(Command command) const;

    /// The answers, shared with the questions in flight, which may outlive this object.
    struct Answers;

private:
    std::shared_ptr<Answers> m_answers;
};
