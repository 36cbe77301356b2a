#pragma once

#include "desktop/AccessibleItems.h"

class wxAuiTabCtrl;

/// One group's strip of document tabs as a screen reader finds it: a page tab list whose tabs
/// are named by the documents' titles, the group's active tab selected; activating a tab makes
/// its document the active one.
class CTabStripItems : public IAccessibleItems {
public:
    explicit CTabStripItems(wxAuiTabCtrl& tabs) : m_tabs(tabs) {}

    AccessibleRole GetRole() const override { return AccessibleRole::PageTabList; }
    std::vector<AccessibleItem> GetItems() const override;
    void Activate(std::size_t index) override;

private:
    wxAuiTabCtrl& m_tabs;
};
