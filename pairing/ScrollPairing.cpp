/*
 * Each scroll report is stored in its view's PageScroll, and a scroll by the user also moves the
 * partner, through Follow and CorrespondingTop. The followed flag marks the page that was placed.
 * OnOutlineChanged reads it to tell which page to place again and which one to keep as the
 * reference.
 */
#include "pairing/ScrollPairing.h"

#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

ScrollOutcome CScrollPairing::OnUserScrolled(IPairedView& view, double top)
{
    PageScroll& scroll = view.GetPageScroll();
    // Stored before the enabled check, so the position is kept even while pairing is off.
    scroll.top = top;
    scroll.followed = false;
    if (!m_enabled)
        return ScrollOutcome::Off;
    IPairedView* partner = PartnerOf(view);
    return partner != nullptr ? Follow(view, *partner) : ScrollOutcome::NoPartner;
}

void CScrollPairing::OnScrolled(IPairedView& view, double top) { view.GetPageScroll().top = top; }

// Whichever page was placed by following is placed again, as the text moved in either.
void CScrollPairing::OnOutlineChanged(IPairedView& view)
{
    IPairedView* partner = PartnerOf(view);
    if (!m_enabled || partner == nullptr)
        return;
    if (view.GetPageScroll().followed)
        Follow(*partner, view);
    else if (partner->GetPageScroll().followed)
        Follow(view, *partner);
}

IPairedView* CScrollPairing::PartnerOf(const IPairedView& view) const
{
    IPairedView* first = m_host.GetFirstView(0);
    IPairedView* second = m_host.GetFirstView(1);
    if (first == nullptr || second == nullptr)
        return nullptr;
    return &view == first ? second : &view == second ? first : nullptr;
}

ScrollOutcome CScrollPairing::Follow(IPairedView& leader, IPairedView& follower)
{
    const PageScroll& from = leader.GetPageScroll();
    PageScroll& to = follower.GetPageScroll();
    if (from.outline.IsEmpty() || to.outline.IsEmpty())
        return ScrollOutcome::NoPartner;
    to.top = CorrespondingTop(from.outline, from.top, to.outline);
    to.followed = true;
    // Sent after `to` is updated, so a report that comes back through OnScrolled overwrites the
    // computed top.
    follower.ScrollPageTo(to.top);
    return ScrollOutcome::Followed;
}
