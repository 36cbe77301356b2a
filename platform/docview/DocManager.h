#pragma once

#include <wx/docview.h>

class CProfile;

/// The document manager: after creating a document it runs the initial update of its view,
/// names new documents after their type ("ORVANTE1", "ORVANTE2"...), keeps a recent-file list
/// of four that it also reports to the desktop, and handles the document commands Close, Save,
/// Save As and New Window.
class CDocManager : public wxDocManager {
public:
    CDocManager();

    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    wxString MakeNewDocumentName() override;
    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;

    /// Opens one more window, with a new view, on the active document; the New Window command.
    wxView* CreateWindowOnActiveDocument();

    /// The recent-file list from, and back to, the profile.
    void LoadRecentFileList(const CProfile& profile);
    void SaveRecentFileList(CProfile& profile);

    /// Documents of the first template, in the order they were created.
    std::vector<wxDocument*> GetFirstTemplateDocuments() const;

private:
    void OnWindowNew(wxCommandEvent& event);
    void OnUpdateNeedsDocument(wxUpdateUIEvent& event);

    int m_untitledCount = 0;

    wxDECLARE_EVENT_TABLE();
};
