/*
 * Reads the bar afresh on each call, so texts, rectangles and visibility are those of the moment;
 * a pane with no width is reported as not shown.
 */
#include "docview/StatusBarItems.h"

#include <wx/statusbr.h>

wxString CStatusBarItems::GetName() const { return m_bar.GetStatusText(0); }

std::vector<AccessibleItem> CStatusBarItems::GetItems() const
{
    std::vector<AccessibleItem> items;
    for (int i = 0; i < m_bar.GetFieldsCount(); ++i) {
        AccessibleItem pane;
        pane.role = AccessibleRole::Label;
        pane.name = m_bar.GetStatusText(i);
        m_bar.GetFieldRect(i, pane.rect);
        pane.shown = m_bar.IsShown() && pane.rect.width > 0;
        items.push_back(pane);
    }
    return items;
}
