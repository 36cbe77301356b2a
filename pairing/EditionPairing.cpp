#include "pairing/EditionPairing.h"

#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

CEditionPairing::CEditionPairing(IPairingHost& host) : m_host(host) {}

SiteEdition CEditionPairing::TakeNextViewEdition()
{
    if (m_bNextViewKorean != 0) {
        m_bNextViewKorean = 0;
        return SiteEdition::Korean;
    }
    return SiteEdition::English;
}

void CEditionPairing::OnSecondEditionDue()
{
    m_bEnglishEcho = 1;
    m_host.SendNewCommand();
}

void CEditionPairing::OnMirrorArmDue()
{
    m_bMirrorEnabled = 1;
    m_bKoreanEcho = 0;
    m_bEnglishEcho = 0;
}

MirrorOutcome CEditionPairing::MirrorNavigation(const IPairedView& view, const std::wstring& url)
{
    if (m_bMirrorEnabled == 0 || !IsEditionUrl(url))
        return MirrorOutcome::Ignored;

    const SiteEdition edition = view.GetEdition();
    const std::int32_t echo = edition == SiteEdition::Korean ? m_bKoreanEcho : m_bEnglishEcho;
    if (echo != 0) {
        m_bKoreanEcho = 0;
        m_bEnglishEcho = 0;
        return MirrorOutcome::Echo;
    }
    return Mirror(edition, url);
}

MirrorOutcome CEditionPairing::Mirror(SiteEdition from, const std::wstring& url)
{
    IPairedView* target = FindMirrorTarget(from);
    if (target == nullptr)
        return MirrorOutcome::NoTarget;

    const EditionMapping mapped = MapUrlToOtherEdition(url, from);
    // Both flags go up before the request: the target may report its completion from inside
    // Navigate2, and that completion must already count as the echo.
    m_bKoreanEcho = 1;
    m_bEnglishEcho = 1;
    if (!IsSameUrl(url, mapped.url))
        target->Navigate2(mapped.url);
    return MirrorOutcome::Mirrored;
}

IPairedView* CEditionPairing::FindMirrorTarget(SiteEdition edition) const
{
    // Positional on purpose: the Korean view mirrors into the second document, every English
    // view into the first, whatever editions those documents show now.
    return m_host.GetFirstView(edition == SiteEdition::Korean ? 1 : 0);
}
