/*
 * Creates documents and further windows on them, names new documents and tracks recent files.
 * CreateDocument and CreateWindowOnActiveDocument both end with the initial update of the views,
 * which has to wait until wx has built them. Recent files pass from the profile into wx's history
 * at load and back at save; a file added in between is also announced to the desktop.
 */
#include "docview/DocManager.h"

#include "desktop/Profile.h"
#include "docview/MultiDocTemplate.h"
#include "docview/View.h"
#include "res/Resource.h"

#include <gtk/gtk.h>
#include <wx/aui/tabmdi.h>
#include <wx/filehistory.h>
#include <wx/filename.h>

// Close, Save and Save As run the base's handlers under the resource's ids; each command here is
// greyed out while there is no current document.
wxBEGIN_EVENT_TABLE(CDocManager, wxDocManager)
    EVT_MENU(ID_FILE_CLOSE, wxDocManager::OnFileClose)
    EVT_MENU(ID_FILE_SAVE, wxDocManager::OnFileSave)
    EVT_MENU(ID_FILE_SAVE_AS, wxDocManager::OnFileSaveAs)
    EVT_MENU(ID_WINDOW_NEW, CDocManager::OnWindowNew)
    EVT_UPDATE_UI(ID_FILE_CLOSE, CDocManager::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_FILE_SAVE, CDocManager::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_FILE_SAVE_AS, CDocManager::OnUpdateNeedsDocument)
    EVT_UPDATE_UI(ID_WINDOW_NEW, CDocManager::OnUpdateNeedsDocument)
wxEND_EVENT_TABLE()

namespace {

void RunInitialUpdates(wxDocument& doc)
{
    for (wxView* view : doc.GetViewsVector())
        if (auto* framed = dynamic_cast<CView*>(view))
            framed->RunInitialUpdate();
}

}  // namespace

// Initialised here rather than by the base, so that our OnCreateFileHistory is the one called.
CDocManager::CDocManager() : wxDocManager(0, false) { Initialize(); }

wxDocument* CDocManager::CreateDocument(const wxString& path, long flags)
{
    wxDocument* doc = wxDocManager::CreateDocument(path, flags);
    if (doc != nullptr)
        RunInitialUpdates(*doc);
    return doc;
}

wxString CDocManager::MakeNewDocumentName()
{
    // Only the first template supplies the root; without one, or with one of another class, the
    // name is the bare number.
    auto* docTemplate =
        dynamic_cast<CMultiDocTemplate*>(GetTemplatesVector().empty() ? nullptr : GetTemplatesVector()[0]);
    const wxString root = docTemplate != nullptr ? docTemplate->GetDocumentNameRoot() : wxString();
    // Counted up before use and never lowered: with the root "Doc", closing Doc2 still makes the
    // next one Doc3.
    return wxString::Format("%s%d", root, ++m_untitledCount);
}

wxFileHistory* CDocManager::OnCreateFileHistory() { return new wxFileHistory(CProfile::kRecentFileCount); }

void CDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    // The conversion needs an absolute path and gives null when it fails: the desktop is then not
    // told, but the history already has the file.
    gchar* uri = g_filename_to_uri(wxFileName(file).GetAbsolutePath().fn_str(), nullptr, nullptr);
    if (uri != nullptr) {
        gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
        g_free(uri);
    }
}

wxView* CDocManager::CreateWindowOnActiveDocument()
{
    wxDocument* doc = GetCurrentDocument();
    wxDocTemplate* docTemplate = doc != nullptr ? doc->GetDocumentTemplate() : nullptr;
    wxView* view = docTemplate != nullptr ? docTemplate->CreateView(doc) : nullptr;
    if (auto* framed = dynamic_cast<CView*>(view))
        framed->RunInitialUpdate();
    // The new window is the active one at once, for the commands that follow as for the tabs.
    if (view != nullptr) {
        if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(view->GetFrame()))
            frame->Activate();
        view->Activate(true);
    }
    return view;
}

void CDocManager::LoadRecentFileList(const CProfile& profile)
{
    // Added from the oldest, so that the most recent ends up first.
    const std::vector<wxString>& files = profile.GetRecentFiles();
    // Bypasses our AddFileToHistory, so that loading does not report old files to the desktop as
    // newly used. Stored A, B, C go in as C, B, A and are listed as A, B, C.
    for (auto file = files.rbegin(); file != files.rend(); ++file)
        GetFileHistory()->AddFileToHistory(*file);
}

void CDocManager::SaveRecentFileList(CProfile& profile)
{
    std::vector<wxString> files;
    // Index 0 is the most recent file, the order LoadRecentFileList expects.
    for (std::size_t i = 0; i < GetFileHistory()->GetCount(); ++i)
        files.push_back(GetFileHistory()->GetHistoryFile(i));
    profile.SetRecentFiles(files);
}

std::vector<wxDocument*> CDocManager::GetFirstTemplateDocuments() const
{
    std::vector<wxDocument*> documents;
    const wxDocTemplateVector templates = GetTemplatesVector();
    if (templates.empty())
        return documents;
    for (wxDocument* doc : GetDocumentsVector())
        if (doc->GetDocumentTemplate() == templates[0])
            documents.push_back(doc);
    return documents;
}

void CDocManager::OnWindowNew(wxCommandEvent&) { CreateWindowOnActiveDocument(); }

void CDocManager::OnUpdateNeedsDocument(wxUpdateUIEvent& event) { event.Enable(GetCurrentDocument() != nullptr); }
