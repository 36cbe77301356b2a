/*
 * Turns one string resource into a document type and later into its windows. The constructor cuts
 * the resource into fields and passes them to wxDocTemplate, keeping the resource id and the frame
 * class. CreateChildFrame uses both: it makes the frame by run-time class, attaches it to the
 * application's top window and loads the menu of the same id.
 */
#include "docview/MultiDocTemplate.h"

#include "docview/MDIChildWndEx.h"
#include "resources/ResourceLoader.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/tokenzr.h>

namespace {

wxString TemplateField(int resourceId, int index)
{
    // Empty fields are kept, so a blank one does not shift those after it: in "A\n\nB", B stays
    // field 2.
    const wxArrayString fields = wxStringTokenize(LoadResourceString(resourceId), "\n", wxTOKEN_RET_EMPTY_ALL);
    return index < static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(index)] : wxString();
}

// With no filter extension the type opens any file.
wxString FilterOf(int resourceId)
{
    const wxString extension = TemplateField(resourceId, 4);
    return extension.empty() ? wxString(wxFileSelectorDefaultWildcardStr) : extension;
}

}  // namespace

CMultiDocTemplate::CMultiDocTemplate(wxDocManager* manager, int resourceId, wxClassInfo* documentClass,
                                     wxClassInfo* frameClass, wxClassInfo* viewClass)
    : wxDocTemplate(manager, TemplateField(resourceId, 2), FilterOf(resourceId), wxString(), wxString(),
                    TemplateField(resourceId, 5), TemplateField(resourceId, 6), documentClass, viewClass),
      m_resourceId(resourceId),
      m_frameClass(frameClass)
{
}

wxString CMultiDocTemplate::GetTemplateString(int index) const { return TemplateField(m_resourceId, index); }

wxWindow* CMultiDocTemplate::CreateChildFrame(wxDocument* doc, wxView* view) const
{
    // Null unless the top window is already a tabbed parent frame, so that frame must exist before
    // a document is opened.
    auto* parent = wxDynamicCast(wxTheApp->GetTopWindow(), wxAuiMDIParentFrame);
    auto* frame = dynamic_cast<CMDIChildWndEx*>(m_frameClass->CreateObject());
    if (parent == nullptr || frame == nullptr) {
        // Nothing else owns the frame yet; it may also be null here, which delete accepts.
        delete frame;
        return nullptr;
    }
    if (!frame->Create(doc, view, parent, wxID_ANY, doc->GetUserReadableName())) {
        delete frame;
        return nullptr;
    }
    frame->SetMenuBar(LoadMenuBar(m_resourceId));
    return frame;
}
