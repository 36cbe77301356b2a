/*
 * Answers the pairing logic's requests from the live wxWidgets application. Views are looked up
 * afresh in the document manager on each call, so no pointer outlives a closed document. Delays
 * run on one timer, whose expiry calls back into the pairing state, which may then ask for the
 * next wake.
 */
#include "browser/DocumentPairingHost.h"

#include "browser/IPairingApp.h"
#include "browser/ORVANTEView.h"
#include "docview/DocManager.h"
#include "pairing/EditionPairing.h"
#include "res/Resource.h"

#include <wx/app.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <algorithm>

namespace {

std::vector<wxDocument*> Documents()
{
    auto* manager = dynamic_cast<CDocManager*>(wxDocManager::GetDocumentManager());
    return manager != nullptr ? manager->GetFirstTemplateDocuments() : std::vector<wxDocument*>();
}

}  // namespace

// Constructor and destructor are defined here because deleting the timer needs the complete
// wxTimer type.
CDocumentPairingHost::CDocumentPairingHost() = default;

CDocumentPairingHost::~CDocumentPairingHost() = default;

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

std::chrono::steady_clock::time_point CDocumentPairingHost::Now() const { return std::chrono::steady_clock::now(); }

void CDocumentPairingHost::WakeAfter(std::chrono::milliseconds delay)
{
    if (!m_wake) {
        m_wake = std::make_unique<wxTimer>();
        m_wake->SetOwner(m_wake.get());
        m_wake->Bind(wxEVT_TIMER, [](wxTimerEvent&) { TheEditionPairing().OnWake(); });
    }
    // Starting again replaces a wait still running. A remainder of 0.4 ms reaches here as 0 and
    // becomes 1.
    m_wake->StartOnce(static_cast<int>(std::max<std::chrono::milliseconds::rep>(delay.count(), 1)));
}
