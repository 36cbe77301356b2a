/*
 * Carries a document through naming, saving and opening, and keeps its windows' titles in step.
 * SaveAs asks for a name and hands it to SaveToFile, which goes through wx's OnSaveDocument to
 * DoSaveDocument and takes on the new title only after the write has succeeded. Changes of the
 * title or of the view list both lead to UpdateFrameTitles, which has every view refresh its
 * title.
 */
#include "docview/Document.h"

#include "desktop/FileReplacement.h"
#include "desktop/RegularFile.h"
#include "desktop/SystemError.h"
#include "res/Resource.h"
#include "resources/AppMessageBox.h"
#include "resources/ResourceLoader.h"

#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

void ReportSaveFailure(const wxString& file, int error, wxWindow* parent)
{
    AfxMessageBox(wxString::Format(_("Failed to save document to the file \"%s\"."), file), SystemErrorText(error),
                  wxOK | wxICON_EXCLAMATION, parent);
}

}  // namespace

void CDocument::SetTitle(const wxString& title)
{
    wxDocument::SetTitle(title);
    UpdateFrameTitles();
}

wxString CDocument::GetFrameTitle(const wxView& view) const
{
    const wxString title = GetUserReadableName();
    const wxList& views = GetViews();
    if (views.GetCount() < 2)
        return title;
    // IndexOf counts from 0, so the two windows of "Report" are "Report:1" and "Report:2". The
    // number is the view's present place in the list: when the first closes, the other becomes
    // plain "Report".
    return wxString::Format("%s:%d", title, views.IndexOf(const_cast<wxView*>(&view)) + 1);
}

void CDocument::UpdateFrameTitles()
{
    for (wxView* view : GetViewsVector())
        view->OnChangeFilename();
}

void CDocument::OnChangedViewList()
{
    // The base deletes the document with its last view, so the titles come first.
    UpdateFrameTitles();
    wxDocument::OnChangedViewList();
}

bool CDocument::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    // The base has also used the new title as the file name; it is cleared here, without notifying
    // the views.
    SetFilename(wxString(), false);
    return true;
}

bool CDocument::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    const wxString folder = docTemplate != nullptr ? docTemplate->GetDirectory() : wxString();
    const wxString file = wxFileSelector(_("Save As"), folder, GetTitle(), wxString(), wxFileSelectorDefaultWildcardStr,
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, GetDocumentWindow());
    // A cancelled dialog returns an empty name, which counts as not saved, and nothing is written.
    return !file.empty() && SaveToFile(file);
}

bool CDocument::SaveToFile(const wxString& file)
{
    if (!OnSaveDocument(file))
        return false;
    SetTitle(wxFileNameFromPath(file));
    GetDocumentManager()->AddFileToHistory(file);
    return true;
}

bool CDocument::DoSaveDocument(const wxString& file)
{
    std::ostringstream content;
    SaveObject(content);
    // The whole content is built in memory first: if the stream fails, EIO is reported and the
    // file on disk is not touched. Write gives 0 for success, otherwise the error shown to the
    // user.
    const int error = content.good() ? CFileReplacement(std::string(file.fn_str())).Write(content.str()) : EIO;
    if (error != 0) {
        ReportSaveFailure(file, error, GetDocumentWindow());
        return false;
    }
    return true;
}

bool CDocument::DoOpenDocument(const wxString& file)
{
    // Only a regular file is a document: a folder opens for reading, and a named pipe or a
    // device would block or stream forever. The reason of a failure reaches the user.
    const CRegularFile regular(std::string(file.fn_str()));
    if (!regular.Reason().empty()) {
        AfxMessageBox(wxString::Format(_("can't open file '%s'"), file), regular.Reason(), wxOK | wxICON_EXCLAMATION,
                      GetDocumentWindow());
        return false;
    }
    std::ifstream stream(file.fn_str(), std::ios::binary);
    LoadObject(stream);
    return true;
}
