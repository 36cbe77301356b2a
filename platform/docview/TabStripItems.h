#pragma once

#include "desktop/AccessibleItems.h"

class wxAuiTabCtrl;

/// One group's strip of document tabs as a screen reader finds it: a page tab list whose tabs
/// are named by the documents' titles, the group's active tab selected; activating a tab makes
/// its document the active one. Where groups stand side by side, the strip is named by its side, and
/// its tabs say it too, as a reader moving to a tab does not say the strip's name.
class CTabStripItems : public IAccessibleItems {
public:
    explicit CTabStripItems(wxAuiTabCtrl& tabs) : m_tabs(tabs) {}

    AccessibleRole GetRole() const override { return AccessibleRole::PageTabList; }
    wxString GetName() const override;
    std::vector<AccessibleItem> GetItems() const override;
    void Activate(std::size_t index) override;

private:
    wxAuiTabCtrl& m_tabs;
};
