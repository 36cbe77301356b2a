#pragma once

#include "pairing/IPairingHost.h"

/// The mirroring logic's view of the application's document manager: the first template's
/// documents in creation order, each one's first view, and the New command sent to the main
/// frame. Without a document manager there are no documents.
class CDocumentPairingHost : public IPairingHost {
public:
    IPairedView* GetFirstView(std::size_t index) const override;
    void SendNewCommand() override;
};
