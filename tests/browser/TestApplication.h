#pragma once

#include "browser/DocumentPairingHost.h"
#include "browser/IPairingApp.h"
#include "pairing/ScrollPairing.h"

#include <wx/app.h>

/// The application object of the GUI tests: it lends each test's pairing state to the views.
class TestApplication : public wxApp, public IPairingApp {
public:
    static TestApplication& Get() { return *static_cast<TestApplication*>(wxTheApp); }

    void SetPairing(CEditionPairing* pairing) { m_pairing = pairing; }
    CEditionPairing& GetEditionPairing() override { return *m_pairing; }
    CScrollPairing& GetScrollPairing() override { return m_scrolling; }

private:
    CEditionPairing* m_pairing = nullptr;
    CDocumentPairingHost m_host;
    CScrollPairing m_scrolling{m_host};
};
