#pragma once

#include <wx/docview.h>

class wxWindow;

/// The template of a document type made of a document, a document window (a tab of the main
/// frame) and a view, all created by class. The type's texts come from its string resource,
/// seven fields separated by line feeds: window title, document name, file-new name, filter
/// name, filter extension, registry type identifier, registry type name.
class CMultiDocTemplate : public wxDocTemplate {
public:
    CMultiDocTemplate(wxDocManager* manager, int resourceId, wxClassInfo* documentClass, wxClassInfo* frameClass,
                      wxClassInfo* viewClass);

    /// Field `index` (0-based) of the type's string resource; empty when absent.
    wxString GetTemplateString(int index) const;
    /// The root of new documents' default titles ("ORVANTE" for "ORVANTE1").
    wxString GetDocumentNameRoot() const { return GetTemplateString(1); }

    /// Creates the document window for `view` of `doc` in the main frame, with the type's menu.
    wxWindow* CreateChildFrame(wxDocument* doc, wxView* view) const;

private:
    int m_resourceId;
    wxClassInfo* m_frameClass;
};
