#include "pairing/MirrorLane.h"

#include "pairing/IPairedView.h"
#include "pairing/SiteEdition.h"

#include <algorithm>
#include <utility>

void CMirrorLane::Await(Clock::time_point now)
{
    m_bAwaited = 1;
    m_sentAt = now;
    m_sentUrl.clear();
}

void CMirrorLane::Reset()
{
    m_bAwaited = 0;
    m_held.reset();
}

bool CMirrorLane::OnCompleted(Clock::time_point now)
{
    if (m_bAwaited == 0)
        return false;
    m_bAwaited = 0;
    m_arrivedAt = now;
    m_loading = true;
    m_quietUntil = now + kQuiet;
    return true;
}

void CMirrorLane::OnDocumentComplete(Clock::time_point now)
{
    if (!std::exchange(m_loading, false))
        return;
    m_quietUntil = std::max(m_quietUntil, now + kQuiet);
}

// Until its page has loaded, a page that arrived is still arriving, though not for longer than
// an arrival may take.
bool CMirrorLane::IsQuiet(Clock::time_point now) const
{
    return now < m_quietUntil || (m_loading && now < m_arrivedAt + kArrivalTimeout);
}

void CMirrorLane::Deliver(IPairedView& target, std::wstring url, bool byPage, Clock::time_point now)
{
    Held move{std::move(url), byPage};
    if (m_bAwaited == 0 && now >= DueOf(move))
        Send(target, move, now);
    else
        m_held = std::move(move);
}

void CMirrorLane::Flush(IPairedView* target, Clock::time_point now)
{
    if (m_bAwaited != 0 && now - m_sentAt >= kArrivalTimeout)
        m_bAwaited = 0;
    if (m_bAwaited != 0 || !m_held || now < DueOf(*m_held))
        return;
    const Held move = std::move(*m_held);
    m_held.reset();
    // The tab may have reached it meanwhile, by a move of its own.
    if (target != nullptr && !IsSameUrl(target->GetLocationURL(), move.url))
        Send(*target, move, now);
}

const std::wstring& CMirrorLane::Heading(const std::wstring& location) const
{
    return m_bAwaited != 0 ? m_sentUrl : location;
}

std::optional<CMirrorLane::Clock::time_point> CMirrorLane::NextDue() const
{
    if (m_bAwaited != 0)
        return m_sentAt + kArrivalTimeout;
    if (m_held)
        return DueOf(*m_held);
    return std::nullopt;
}

CMirrorLane::Clock::time_point CMirrorLane::DueOf(const Held& held) const
{
    return held.byPage ? m_pageMoveSentAt + kPageMoveInterval : Clock::time_point{};
}

// The flag goes up before the request: the tab may report its arrival from inside Navigate2.
void CMirrorLane::Send(IPairedView& target, const Held& move, Clock::time_point now)
{
    Await(now);
    m_sentUrl = move.url;
    if (move.byPage)
        m_pageMoveSentAt = now;
    target.Navigate2(move.url);
}
