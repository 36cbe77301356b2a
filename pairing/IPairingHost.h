#pragma once

#include <cstddef>

class IPairedView;

/// What the mirroring logic needs of the document framework: the first document template's
/// documents in creation order, each document's first view, and the New command.
class IPairingHost {
public:
    /// First view of the document at `index` in creation order; null when there is no such
    /// document or it has no view yet.
    virtual IPairedView* GetFirstView(std::size_t index) const = 0;
    /// Carries out the New command; the new document and its view exist when it returns.
    virtual void SendNewCommand() = 0;

protected:
    ~IPairingHost() = default;
};
