#pragma once

#include "web/SignalConnection.h"

#include <wx/string.h>

#include <string>

typedef struct _WebKitWebView WebKitWebView;

/// What a screen reader says of a web view as it takes the keyboard: the page's title, or its
/// tab's name while it has none, as a control that can be used. WebKit's own object for the view is an unnamed filler
/// that says it is disabled, and the page's document inside it says nothing until something in it is focused.
class CPageAccessible {
public:
    /// Makes every web view made from now on answer as a usable control; call before the first.
    static void AnswerForViews();

    explicit CPageAccessible(WebKitWebView* view);
    CPageAccessible(const CPageAccessible&) = delete;
    CPageAccessible& operator=(const CPageAccessible&) = delete;

    void SetTabName(const wxString& name);

private:
    void TellName();

    WebKitWebView* m_view;
    std::string m_tabName;
    CSignalConnection m_title;
    CSignalConnection m_focusIn;
};
