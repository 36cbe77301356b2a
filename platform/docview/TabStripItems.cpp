/*
 * Describes one tab group's strip from the live control, caching nothing, and turns an activation
 * into a page selection in the parent notebook. GetItems labels each tab with the side that
 * GetName works out from the sibling strips' positions.
 */
#include "docview/TabStripItems.h"

#include "res/Resource.h"
#include "resources/ResourceLoader.h"

#include <wx/aui/auibook.h>

std::vector<AccessibleItem> CTabStripItems::GetItems() const
{
    std::vector<AccessibleItem> items;
    const int width = m_tabs.GetClientSize().x;
    const wxString side = GetName();
    // Pages out of sight are listed too, as not shown: skipping them would shift the positions
    // that Activate takes as indexes.
    for (std::size_t i = 0; i < m_tabs.GetPageCount(); ++i) {
        const wxAuiNotebookPage& page = m_tabs.GetPage(i);
        AccessibleItem tab;
        tab.role = AccessibleRole::PageTab;
        tab.name = page.caption;
        tab.description = side;
        tab.rect = page.rect;
        // A tab scrolled off the strip keeps the place it was last drawn at.
        tab.shown = m_tabs.IsShown() && i >= m_tabs.GetTabOffset() && !page.rect.IsEmpty() && page.rect.x < width;
        tab.selectable = true;
        tab.selected = page.active;
        items.push_back(tab);
    }
    return items;
}

void CTabStripItems::Activate(std::size_t index)
{
    auto* notebook = dynamic_cast<wxAuiNotebook*>(m_tabs.GetParent());
    if (notebook == nullptr || index >= m_tabs.GetPageCount())
        return;
    // The strip's index counts this group's tabs only, the notebook's counts those of all groups,
    // so the page's window links the two.
    const int page = notebook->GetPageIndex(m_tabs.GetPage(index).window);
    if (page != wxNOT_FOUND)
        notebook->SetSelection(static_cast<std::size_t>(page));
}

wxString CTabStripItems::GetName() const
{
    const auto* notebook = dynamic_cast<const wxAuiNotebook*>(m_tabs.GetParent());
    if (notebook == nullptr || !m_tabs.IsShown())
        return {};
    const int x = m_tabs.GetPosition().x;
    bool left = false, right = false;
    for (const wxWindow* child : notebook->GetChildren())
        if (const auto* other = dynamic_cast<const wxAuiTabCtrl*>(child);
            other != nullptr && other != &m_tabs && other->IsShown()) {
            left = left || other->GetPosition().x < x;
            right = right || other->GetPosition().x > x;
        }
    // Equal flags mean no single side: both false when alone or stacked at one x, both true
    // between two others.
    if (left == right)
        return {};
    return LoadResourceString(left ? IDS_RIGHT_TAB_GROUP : IDS_LEFT_TAB_GROUP);
}
