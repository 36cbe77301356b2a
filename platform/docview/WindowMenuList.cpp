#include "docview/WindowMenuList.h"

#include "res/Resource.h"

#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/menu.h>

namespace {

constexpr int kMostListed = AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD + 1;

}  // namespace

CWindowMenuList::CWindowMenuList(wxAuiMDIParentFrame& frame, int anchor) : m_frame(frame), m_anchor(anchor) {}

void CWindowMenuList::Update()
{
    wxAuiNotebook* notebook = m_frame.GetNotebook();
    wxMenuBar* bar = m_frame.GetMenuBar();
    wxMenu* menu = nullptr;
    if (notebook == nullptr || bar == nullptr || bar->FindItem(m_anchor, &menu) == nullptr)
        return;
    std::vector<wxString> labels;
    for (std::size_t i = 0; i < notebook->GetPageCount() && static_cast<int>(i) < kMostListed; ++i) {
        wxString title = notebook->GetPageText(i);
        title.Replace("&", "&&");  // a title's own ampersand is no mnemonic
        labels.push_back(wxString::Format("&%zu %s", i + 1, title));
    }
    const int active = notebook->GetSelection();
    if (labels == m_labels && active == m_active)
        return;

    for (std::size_t i = 0; i < m_labels.size(); ++i)
        menu->Destroy(AFX_IDM_FIRST_MDICHILD + static_cast<int>(i));
    if (m_separator != nullptr)
        menu->Destroy(m_separator);
    m_separator = labels.empty() ? nullptr : menu->AppendSeparator();
    for (std::size_t i = 0; i < labels.size(); ++i)
        menu->AppendCheckItem(AFX_IDM_FIRST_MDICHILD + static_cast<int>(i), labels[i])
            ->Check(static_cast<int>(i) == active);
    m_labels = std::move(labels);
    m_active = active;
}

void CWindowMenuList::Activate(int id)
{
    wxAuiNotebook* notebook = m_frame.GetNotebook();
    const int index = id - AFX_IDM_FIRST_MDICHILD;
    if (notebook == nullptr || index < 0 || static_cast<std::size_t>(index) >= notebook->GetPageCount())
        return;
    notebook->SetSelection(static_cast<std::size_t>(index));
    notebook->GetPage(static_cast<std::size_t>(index))->SetFocus();
    // The menu unchecked the item of an active window chosen again.
    m_active = -1;
    Update();
}
