#include "docview/WindowMenuList.h"

#include "res/Resource.h"

#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/menu.h>

#include <vector>

namespace {

constexpr int kMostListed = AFX_IDM_LAST_MDICHILD - AFX_IDM_FIRST_MDICHILD + 1;

bool IsListed(int id) { return id >= AFX_IDM_FIRST_MDICHILD && id <= AFX_IDM_LAST_MDICHILD; }

}  // namespace

CWindowMenuList::CWindowMenuList(wxAuiMDIParentFrame& frame, int anchor) : m_frame(frame), m_anchor(anchor) {}

// The frame shows its own menu bar with no document open and the document's with one, each with
// a Window menu of its own: the list is read from the menu shown, and made anew there when it
// differs from the windows open.
void CWindowMenuList::Update()
{
    wxAuiNotebook* notebook = m_frame.GetNotebook();
    wxMenuBar* bar = m_frame.GetMenuBar();
    wxMenu* menu = nullptr;
    if (notebook == nullptr || bar == nullptr || bar->FindItem(m_anchor, &menu) == nullptr)
        return;
    std::vector<Entry> wanted;
    for (std::size_t i = 0; i < notebook->GetPageCount() && static_cast<int>(i) < kMostListed; ++i) {
        wxString title = notebook->GetPageText(i);
        title.Replace("&", "&&");  // a title's own ampersand is no mnemonic
        wanted.push_back({wxString::Format("&%zu %s", i + 1, title), static_cast<int>(i) == notebook->GetSelection()});
    }
    // What follows the anchor is the list: its separator and its items.
    std::size_t at = 0;
    menu->FindChildItem(m_anchor, &at);
    std::vector<wxMenuItem*> listed;
    std::vector<Entry> shown;
    for (std::size_t i = at + 1; i < menu->GetMenuItemCount(); ++i) {
        wxMenuItem* item = menu->FindItemByPosition(i);
        if (!item->IsSeparator() && !IsListed(item->GetId()))
            break;
        listed.push_back(item);
        if (!item->IsSeparator())
            shown.push_back({item->GetItemLabel(), item->IsChecked()});
    }
    if (shown == wanted)
        return;
    for (wxMenuItem* item : listed)
        menu->Destroy(item);
    if (!wanted.empty())
        menu->InsertSeparator(at + 1);
    for (std::size_t i = 0; i < wanted.size(); ++i)
        menu->InsertCheckItem(at + 2 + i, AFX_IDM_FIRST_MDICHILD + static_cast<int>(i), wanted[i].label)
            ->Check(wanted[i].active);
}

void CWindowMenuList::Activate(int id)
{
    wxAuiNotebook* notebook = m_frame.GetNotebook();
    const int index = id - AFX_IDM_FIRST_MDICHILD;
    if (notebook == nullptr || index < 0 || static_cast<std::size_t>(index) >= notebook->GetPageCount())
        return;
    notebook->SetSelection(static_cast<std::size_t>(index));
    notebook->GetPage(static_cast<std::size_t>(index))->SetFocus();
    Update();
}
