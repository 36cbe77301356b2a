#pragma once

#include "pairing/IPairingHost.h"

#include <memory>

class wxTimer;

/// The mirroring logic's view of the application's document manager: the first template's
/// documents in creation order, each one's first view, and the New command sent to the main
/// frame, and a timer that wakes the running application's pairing state. Without a document
/// manager there are no documents.
class CDocumentPairingHost : public IPairingHost {
public:
    CDocumentPairingHost();
    ~CDocumentPairingHost();

    IPairedView* GetFirstView(std::size_t index) const override;
    void SendNewCommand() override;
    std::chrono::steady_clock::time_point Now() const override;
    void WakeAfter(std::chrono::milliseconds delay) override;

private:
    std::unique_ptr<wxTimer> m_wake;  // made on first use, once the toolkit runs
};
