#include "browser/IPairingApp.h"

#include <wx/app.h>

#include <cstdlib>

namespace {

IPairingApp& ThePairingApp()
{
    auto* app = dynamic_cast<IPairingApp*>(wxTheApp);
    if (app == nullptr)
        std::abort();  // a programming error: every application object of ORVANTE provides it
    return *app;
}

}  // namespace

CEditionPairing& TheEditionPairing() { return ThePairingApp().GetEditionPairing(); }

CScrollPairing& TheScrollPairing() { return ThePairingApp().GetScrollPairing(); }
