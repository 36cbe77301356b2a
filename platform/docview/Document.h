#pragma once

#include <wx/docview.h>

/// Document base: keeps the titles of all its windows current (numbered ":1", ":2"... while
/// it has several), asks for a file name proposing its title, and saves by replacing the file
/// in one step, so a failed save never leaves a truncated or partial file behind; the file
/// keeps its mode, owner and links (CFileReplacement).
class CDocument : public wxDocument {
public:
    /// Sets the title and brings the titles of the document's windows up to date.
    void SetTitle(const wxString& title);

    /// The title a window of this document shows: the document title, numbered when the
    /// document has several windows.
    wxString GetFrameTitle(const wxView& view) const;

    /// Writes the document to `file` and takes the file's path and name; false, after telling
    /// the user why, when the file could not be written.
    bool SaveToFile(const wxString& file);

    /// A new document has a title but no file.
    bool OnNewDocument() override;
    bool SaveAs() override;
    void OnChangedViewList() override;

protected:
    bool DoSaveDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;

private:
    void UpdateFrameTitles();
};
