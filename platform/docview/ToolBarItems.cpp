/*
 * Presents the bar's normal tools as a list and turns an activation into a tool command. GetItems
 * and Activate both number the tools by Buttons, which keeps their indexes in step as long as the
 * bar's tools do not change in between.
 */
#include "docview/ToolBarItems.h"

#include <wx/aui/auibar.h>

std::vector<std::pair<int, const wxAuiToolBarItem*>> CToolBarItems::Buttons() const
{
    std::vector<std::pair<int, const wxAuiToolBarItem*>> buttons;
    const int count = static_cast<int>(m_bar.GetToolCount());
    for (int i = 0; i < count; ++i)
        if (const wxAuiToolBarItem* tool = m_bar.FindToolByIndex(i); tool->GetKind() == wxITEM_NORMAL)
            buttons.emplace_back(i, tool);
    return buttons;
}

std::vector<AccessibleItem> CToolBarItems::GetItems() const
{
    std::vector<AccessibleItem> items;
    for (const auto& [index, tool] : Buttons()) {
        AccessibleItem button;
        button.role = AccessibleRole::PushButton;
        button.name = tool->GetShortHelp();
        button.rect = m_bar.GetToolRect(tool->GetId());
        // The fit test takes the index among all tools, which is why Buttons keeps it.
        button.shown = m_bar.IsShown() && m_bar.GetToolFitsByIndex(index);
        button.enabled = m_bar.GetToolEnabled(tool->GetId());
        items.push_back(button);
    }
    return items;
}

void CToolBarItems::Activate(std::size_t index)
{
    // With a button, a separator and a button, index 1 here is the bar's tool 2.
    const auto buttons = Buttons();
    if (index >= buttons.size())
        return;
    // As the bar itself sends a click.
    wxCommandEvent click(wxEVT_TOOL, buttons[index].second->GetId());
    click.SetEventObject(&m_bar);
    m_bar.GetEventHandler()->ProcessEvent(click);
}
