#pragma once

class CEditionPairing;

/// What the browser views need of the application object: the program's one pairing state.
class IPairingApp {
public:
    virtual CEditionPairing& GetEditionPairing() = 0;

protected:
    ~IPairingApp() = default;
};

/// The running application's pairing state; the application object must implement IPairingApp.
CEditionPairing& TheEditionPairing();
