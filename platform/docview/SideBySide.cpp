#include "docview/SideBySide.h"

#include "desktop/Trace.h"

#include <wx/aui/auibook.h>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include <wx/log.h>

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
    notebook.SetSelection(static_cast<std::size_t>(notebook.GetPageIndex(first)));
    wxAuiTabCtrl* home = GroupOf(notebook, first);
    for (std::size_t i = 0; i < notebook.GetPageCount();) {
        wxWindow* page = notebook.GetPage(i);
        if (GroupOf(notebook, page) == home) {
            ++i;
            continue;
        }
        const wxString caption = notebook.GetPageText(i);
        const wxBitmap bitmap = notebook.GetPageBitmap(i);
        notebook.RemovePage(i);
        notebook.AddPage(page, caption, false, bitmap);
    }
}
