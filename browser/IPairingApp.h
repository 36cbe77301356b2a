#pragma once

class CEditionPairing;
class CScrollPairing;

/// What the browser views need of the application object: the program's one pairing state, and
/// its pairing of the pages' scrolling.
class IPairingApp {
public:
    virtual CEditionPairing& GetEditionPairing() = 0;
    virtual CScrollPairing& GetScrollPairing() = 0;

protected:
    ~IPairingApp() = default;
};

/// The running application's pairing state; the application object must implement IPairingApp.
CEditionPairing& TheEditionPairing();
/// The running application's pairing of scrolling.
CScrollPairing& TheScrollPairing();
