#pragma once

#include "desktop/AccessibleItems.h"

class wxStatusBar;

/// A status bar as a screen reader finds it: named by its message pane's text, each pane a
/// label with the pane's text.
class CStatusBarItems : public IAccessibleItems {
public:
    explicit CStatusBarItems(wxStatusBar& bar) : m_bar(bar) {}

    AccessibleRole GetRole() const override { return AccessibleRole::StatusBar; }
    wxString GetName() const override;
    std::vector<AccessibleItem> GetItems() const override;

private:
    wxStatusBar& m_bar;
};
