#pragma once

#include <cstddef>

class IPairedView;

/// What the mirroring logic needs of the document framework: the first document template's
/// documents in creation order, each document's first view, and the New command.
class IPairingHost {
public:
    /// Number of documents the first template lists.
    virtual std::size_t GetDocumentCount() const = 0;
    /// First view of the document at `index` in creation order, or null while it has none.
    virtual IPairedView* GetFirstView(std::size_t index) const = 0;
    /// Carries out the New command; the new document and its view exist when it returns.
    virtual void SendNewCommand() = 0;

protected:
    ~IPairingHost() = default;
};
