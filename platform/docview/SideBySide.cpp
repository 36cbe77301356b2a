#include "docview/SideBySide.h"

#include "desktop/Trace.h"

#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/log.h>

#include <algorithm>

namespace {

wxAuiTabCtrl* GroupOf(wxAuiNotebook& notebook, wxWindow* page)
{
    wxAuiTabCtrl* group = nullptr;
    int index = 0;
    return notebook.FindTab(page, &group, &index) ? group : nullptr;
}

}  // namespace

// The first view's window of each of the first two documents, in the order they were made.
std::vector<wxWindow*> CSideBySide::Pair() const
{
    std::vector<wxWindow*> pair;
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    if (manager == nullptr)
        return pair;
    for (wxDocument* document : manager->GetDocumentsVector()) {
        wxView* view = document->GetFirstView();
        if (view != nullptr && view->GetFrame() != nullptr &&
            m_frame.GetNotebook()->GetPageIndex(view->GetFrame()) != wxNOT_FOUND)
            pair.push_back(view->GetFrame());
        if (pair.size() == 2)
            break;
    }
    return pair;
}

bool CSideBySide::IsShown() const
{
    const std::vector<wxWindow*> pair = Pair();
    wxAuiNotebook& notebook = *m_frame.GetNotebook();
    return pair.size() == 2 && GroupOf(notebook, pair[0]) != GroupOf(notebook, pair[1]);
}

// The window that was active stays so, its page with the keyboard: the notebook gives the
// keyboard to the tab strip of a group it makes.
void CSideBySide::Show(bool sideBySide)
{
    if (sideBySide == IsShown())
        return;
    wxAuiNotebook& notebook = *m_frame.GetNotebook();
    wxWindow* active = notebook.GetCurrentPage();
    Join();
    if (sideBySide && IsPossible())
        notebook.Split(static_cast<std::size_t>(notebook.GetPageIndex(Pair()[1])), wxRIGHT);
    if (active != nullptr) {
        notebook.SetSelection(static_cast<std::size_t>(notebook.GetPageIndex(active)));
        active->SetFocus();
    }
    wxLogTrace(kTraceMask, IsShown() ? "side by side" : "in one tab strip");
}

// The notebook adds a page to the group of its selected page: every window outside the first's
// group is taken out and added again, in its order, while the first is selected.
void CSideBySide::Join()
{
    wxAuiNotebook& notebook = *m_frame.GetNotebook();
    if (notebook.GetPageCount() == 0)
        return;
    const std::vector<wxWindow*> pair = Pair();
    wxWindow* first = pair.empty() ? notebook.GetPage(0) : pair[0];
    wxAuiTabCtrl* home = GroupOf(notebook, first);
    for (std::size_t i = 0; i < notebook.GetPageCount();) {
        wxWindow* page = notebook.GetPage(i);
        if (GroupOf(notebook, page) == home)
            ++i;
        else
            MoveToGroupOf(page, first, false);
    }
}

void CSideBySide::PlaceNewWindows()
{
    wxAuiNotebook& notebook = *m_frame.GetNotebook();
    std::vector<wxWindow*> open;
    for (std::size_t i = 0; i < notebook.GetPageCount(); ++i)
        open.push_back(notebook.GetPage(i));
    const std::vector<wxWindow*> pair = Pair();
    if (IsShown())
        for (wxWindow* page : open)
            if (page != pair[1] && std::find(m_placed.begin(), m_placed.end(), page) == m_placed.end() &&
                GroupOf(notebook, page) != GroupOf(notebook, pair[0])) {
                const bool active = notebook.GetCurrentPage() == page;
                MoveToGroupOf(page, pair[0], active);
                if (active)
                    page->SetFocus();
            }
    m_placed = std::move(open);
}

void CSideBySide::MoveToGroupOf(wxWindow* page, wxWindow* home, bool select)
{
    wxAuiNotebook& notebook = *m_frame.GetNotebook();
    notebook.SetSelection(static_cast<std::size_t>(notebook.GetPageIndex(home)));
    const auto index = static_cast<std::size_t>(notebook.GetPageIndex(page));
    const wxString caption = notebook.GetPageText(index);
    const wxBitmap bitmap = notebook.GetPageBitmap(index);
    notebook.RemovePage(index);
    notebook.AddPage(page, caption, select, bitmap);
}
