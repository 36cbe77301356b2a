#pragma once

#include "pairing/PageOutline.h"

class IPairedView;
class IPairingHost;

/// What the scroll pairing keeps of one view's page.
struct PageScroll {
    CPageOutline outline;   ///< the page's structure as it last told it; empty for a new page
    double top = 0;         ///< the top of its view, as the page last told it
    bool followed = false;  ///< placed by following since its user last scrolled it
};

/// How OnUserScrolled handled one scroll of the user's.
enum class ScrollOutcome {
    Off,        ///< scrolling together is off
    NoPartner,  ///< the view is not one of the pair, or the other has no page told yet
    Followed,   ///< the other page was sent to the corresponding place
};

/// Keeps the pages of the pair (the first two documents' views, as the mirroring has them)
/// scrolled together: when the user scrolls one, the other goes where the same part of the
/// text stands at the same height in its view. Only the user's own scrolls are followed, and the
/// place a page is sent to is not sent back, so the two never drive each other.
class CScrollPairing {
public:
    explicit CScrollPairing(IPairingHost& host) : m_host(host) {}

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    /// The user scrolled the page of `view` to `top`.
    ScrollOutcome OnUserScrolled(IPairedView& view, double top);
    /// The page of `view` stands at `top`, by its own scrolling or the program's.
    void OnScrolled(IPairedView& view, double top);
    /// The page of `view` told its outline anew, as its layout changed or it was shown: the page
    /// of the pair that was placed by following is placed again from where the other stands.
    void OnOutlineChanged(IPairedView& view);

private:
    IPairedView* PartnerOf(const IPairedView& view) const;
    ScrollOutcome Follow(IPairedView& leader, IPairedView& follower);

    IPairingHost& m_host;
    bool m_enabled = true;
};
