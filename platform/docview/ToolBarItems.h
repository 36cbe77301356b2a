#pragma once

#include "desktop/AccessibleItems.h"

#include <utility>

class wxAuiToolBar;
class wxAuiToolBarItem;

/// A toolbar as a screen reader finds it: each button a push button named by its tooltip,
/// enabled as the button is; activating one clicks it.
class CToolBarItems : public IAccessibleItems {
public:
    explicit CToolBarItems(wxAuiToolBar& bar) : m_bar(bar) {}

    AccessibleRole GetRole() const override { return AccessibleRole::ToolBar; }
    std::vector<AccessibleItem> GetItems() const override;
    void Activate(std::size_t index) override;

private:
    /// The buttons, in order, with their indexes among all the bar's tools.
    std::vector<std::pair<int, const wxAuiToolBarItem*>> Buttons() const;

    wxAuiToolBar& m_bar;
};
