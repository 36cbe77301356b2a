#pragma once

#include "pairing/SiteEdition.h"

#include <cstdint>
#include <string>

class IPairedView;
class IPairingHost;

/// How MirrorNavigation handled one completed navigation.
enum class MirrorOutcome {
    Ignored,   ///< mirroring not armed yet, or not an address of either edition
    NoTarget,  ///< no document or view to mirror into; no flag changed
    Echo,      ///< the completion answered an earlier mirror; both echo flags cleared
    Mirrored,  ///< both echo flags set, and the target navigated unless the rewrite changed nothing
};

/// The pairing state of the whole program: four flags, each 0 or 1, and the decisions that
/// open the second edition, arm mirroring and mirror a completed navigation into the other view.
class CEditionPairing {
public:
    explicit CEditionPairing(IPairingHost& host);

    /// Gives the calling view its edition: Korean the first time ever, English afterwards.
    SiteEdition TakeNextViewEdition();
    /// The 500 ms start-up step: raise the English echo flag, then open a document synchronously.
    void OnSecondEditionDue();
    /// The 3000 ms start-up step: arm mirroring and clear both echo flags.
    void OnMirrorArmDue();
    /// Decides what a navigation completed by `view` at `url` sets off.
    MirrorOutcome MirrorNavigation(const IPairedView& view, const std::wstring& url);
    /// The view to mirror into from a view of `edition`, or null when there is none.
    IPairedView* FindMirrorTarget(SiteEdition edition) const;

    std::int32_t MirrorEnabled() const { return m_bMirrorEnabled; }
    std::int32_t KoreanEcho() const { return m_bKoreanEcho; }
    std::int32_t EnglishEcho() const { return m_bEnglishEcho; }
    std::int32_t NextViewKorean() const { return m_bNextViewKorean; }

private:
    MirrorOutcome Mirror(SiteEdition from, const std::wstring& url);

    IPairingHost& m_host;
    std::int32_t m_bMirrorEnabled = 0;
    std::int32_t m_bKoreanEcho = 0;
    std::int32_t m_bEnglishEcho = 0;
    std::int32_t m_bNextViewKorean = 1;
};
