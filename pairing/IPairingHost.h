#pragma once

#include <chrono>
#include <cstddef>

class IPairedView;

/// What the mirroring logic needs of the document framework: the first document template's
/// documents in creation order, each document's first view, the New command, and a clock with
/// one timer.
class IPairingHost {
public:
    /// First view of the document at `index` in creation order; null when there is no such
    /// document or it has no view yet.
    virtual IPairedView* GetFirstView(std::size_t index) const = 0;
    /// Carries out the New command; the new document and its view exist when it returns.
    virtual void SendNewCommand() = 0;
    virtual std::chrono::steady_clock::time_point Now() const = 0;
    /// Has the pairing's OnWake called once `delay` has passed, in place of any call asked before.
    virtual void WakeAfter(std::chrono::milliseconds delay) = 0;

protected:
    ~IPairingHost() = default;
};
