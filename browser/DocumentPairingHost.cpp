#include "browser/DocumentPairingHost.h"

#include "browser/ORVANTEView.h"
#include "docview/DocManager.h"
#include "res/Resource.h"

#include <wx/app.h>
#include <wx/window.h>

namespace {

std::vector<wxDocument*> Documents()
{
    auto* manager = dynamic_cast<CDocManager*>(wxDocManager::GetDocumentManager());
    return manager != nullptr ? manager->GetFirstTemplateDocuments() : std::vector<wxDocument*>();
}

}  // namespace

IPairedView* CDocumentPairingHost::GetFirstView(std::size_t index) const
{
    const std::vector<wxDocument*> documents = Documents();
    if (index >= documents.size())
        return nullptr;
    return dynamic_cast<CORVANTEView*>(documents[index]->GetFirstView());
}

void CDocumentPairingHost::SendNewCommand()
{
    // Processed, not queued: the new document and its view exist when this returns.
    wxWindow* frame = wxTheApp->GetTopWindow();
    if (frame == nullptr)
        return;
    wxCommandEvent command(wxEVT_MENU, ID_FILE_NEW);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
}
