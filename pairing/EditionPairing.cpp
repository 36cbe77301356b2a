#include "pairing/EditionPairing.h"

#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

#include <algorithm>
#include <optional>

CEditionPairing::CEditionPairing(IPairingHost& host) : m_host(host) {}

SiteEdition CEditionPairing::TakeNextViewEdition()
{
    const SiteEdition edition = NextViewEdition();
    m_bNextViewKorean = 0;
    return edition;
}

void CEditionPairing::OnSecondEditionDue()
{
    m_lanes[1].Await(m_host.Now());
    m_host.SendNewCommand();
    ScheduleWake();
}

void CEditionPairing::OnMirrorArmDue()
{
    m_bMirrorEnabled = 1;
    for (CMirrorLane& lane : m_lanes)
        lane.Reset();
}

MirrorOutcome CEditionPairing::MirrorNavigation(const IPairedView& view, const std::wstring& url, Mover mover)
{
    if (m_bMirrorEnabled == 0)
        return MirrorOutcome::Ignored;

    const int lane = LaneOf(view);
    // Where the user took a tab, a move that waited to go there is out of date.
    if (mover == Mover::User && lane >= 0)
        m_lanes[lane].DropHeld();
    // Wherever it ends, even off both sites, the tab's next completion is its arrival; what waited
    // for it may go. A user's input on the page may have led somewhere else before the mirrored
    // move arrived; that move is mirrored as any other.
    const bool arrived = lane >= 0 && m_lanes[lane].OnCompleted(m_host.Now());
    if (arrived)
        OnWake();
    if (!IsEditionUrl(url))
        return MirrorOutcome::Ignored;
    if (arrived && mover == Mover::Page)
        return MirrorOutcome::Echo;
    if (mover == Mover::Page && lane >= 0 && m_lanes[lane].IsQuiet(m_host.Now()))
        return MirrorOutcome::Answer;
    return Mirror(view, url, mover);
}

MirrorOutcome CEditionPairing::Mirror(const IPairedView& view, const std::wstring& url, Mover mover)
{
    const SiteEdition from = view.GetEdition();
    IPairedView* target = FindMirrorTarget(from);
    if (target == nullptr)
        return MirrorOutcome::NoTarget;

    const EditionMapping mapped = MapUrlToOtherEdition(url, from);
    CMirrorLane& into = m_lanes[from == SiteEdition::Korean ? 1 : 0];
    if (IsSameUrl(url, mapped.url) || IsSameUrl(into.Heading(target->GetLocationURL()), mapped.url)) {
        into.DropHeld();
        return MirrorOutcome::Mirrored;
    }
    into.Deliver(*target, mapped.url, mover == Mover::Page, m_host.Now());
    ScheduleWake();
    return MirrorOutcome::Mirrored;
}

void CEditionPairing::OnDocumentComplete(const IPairedView& view)
{
    if (const int lane = LaneOf(view); lane >= 0)
        m_lanes[lane].OnDocumentComplete(m_host.Now());
}

void CEditionPairing::OnNavigationDropped(const IPairedView& view)
{
    if (const int lane = LaneOf(view); lane >= 0)
        m_lanes[lane].Reset();
}

void CEditionPairing::GoesAlone(const IPairedView& view)
{
    if (const int lane = LaneOf(view); lane >= 0) {
        m_lanes[lane].DropHeld();
        m_lanes[lane].Await(m_host.Now());
        ScheduleWake();
    }
}

void CEditionPairing::OnWake()
{
    for (std::size_t i = 0; i < 2; ++i)
        m_lanes[i].Flush(m_host.GetFirstView(i), m_host.Now());
    ScheduleWake();
}

IPairedView* CEditionPairing::FindMirrorTarget(SiteEdition edition) const
{
    // Positional on purpose: the Korean view mirrors into the second document, every English
    // view into the first, whatever editions those documents show now.
    return m_host.GetFirstView(edition == SiteEdition::Korean ? 1 : 0);
}

int CEditionPairing::LaneOf(const IPairedView& view) const
{
    for (int i = 0; i < 2; ++i)
        if (m_host.GetFirstView(static_cast<std::size_t>(i)) == &view)
            return i;
    return -1;
}

void CEditionPairing::ScheduleWake()
{
    std::optional<CMirrorLane::Clock::time_point> due;
    for (const CMirrorLane& lane : m_lanes)
        if (const auto next = lane.NextDue(); next && (!due || *next < *due))
            due = next;
    if (due)
        m_host.WakeAfter(std::max(std::chrono::duration_cast<std::chrono::milliseconds>(*due - m_host.Now()),
                                  std::chrono::milliseconds(0)));
}
