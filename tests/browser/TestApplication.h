#pragma once

#include "browser/IPairingApp.h"
#include "shell/ILookApp.h"

#include <wx/app.h>

/// The application object of the GUI tests: it lends each test's pairing state to the views
/// and keeps the chosen look as the application does.
class TestApplication : public wxApp, public IPairingApp, public ILookApp {
public:
    static TestApplication& Get() { return *static_cast<TestApplication*>(wxTheApp); }

    void SetPairing(CEditionPairing* pairing) { m_pairing = pairing; }
    CEditionPairing& GetEditionPairing() override { return *m_pairing; }
    std::uint32_t& GetLookCommand() override { return m_lookCommand; }

    std::uint32_t m_lookCommand = 0;

private:
    CEditionPairing* m_pairing = nullptr;
};
