#pragma once

#include "pairing/IPairingHost.h"

class CDocManager;

/// The mirroring logic's view of the document manager: the first template's documents in
/// creation order, each one's first view, and the New command sent to the main frame.
class CDocumentPairingHost : public IPairingHost {
public:
    explicit CDocumentPairingHost(CDocManager& manager) : m_manager(manager) {}

    std::size_t GetDocumentCount() const override;
    IPairedView* GetFirstView(std::size_t index) const override;
    void SendNewCommand() override;

private:
    CDocManager& m_manager;
};
