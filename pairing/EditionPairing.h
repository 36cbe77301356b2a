#pragma once

#include "pairing/MirrorLane.h"
#include "pairing/SiteEdition.h"

#include <cstdint>
#include <string>

class IPairedView;
class IPairingHost;

/// How MirrorNavigation handled one completed navigation.
enum class MirrorOutcome {
    Ignored,   ///< mirroring not armed yet, or not an address of either edition's site
    NoTarget,  ///< no document or view to mirror into; nothing changed
    Echo,      ///< the view's arrival where it was mirrored to; not sent back
    Answer,    ///< the page's own move right after it arrived; not sent back
    Mirrored,  ///< sent into the other view, held back until it may go, or already there
};

/// Who made a completed navigation: the user, through an input on the page that led to it, or
/// the page by itself (a script, a timer, a redirect of its own).
enum class Mover { User, Page };

/// The pairing state of the whole program, and the decisions that open the second edition, arm
/// mirroring and mirror a completed navigation into the other view. Each of the two tabs that
/// are mirrored into has a lane: a move into it waits until the one before it has arrived, only
/// the newest waits, and the pages' own moves go at a bounded rate and are never sent back from
/// a tab that has just arrived, so that no two pages can drive the tabs round in a loop.
class CEditionPairing {
public:
    explicit CEditionPairing(IPairingHost& host);

    /// Gives the calling view its edition: Korean the first time ever, English afterwards.
    SiteEdition TakeNextViewEdition();
    /// The edition the next view will take, without taking it.
    SiteEdition NextViewEdition() const { return m_bNextViewKorean != 0 ? SiteEdition::Korean : SiteEdition::English; }
    /// The 500 ms start-up step: expect the English view's start page, then open a document
    /// synchronously.
    void OnSecondEditionDue();
    /// The 3000 ms start-up step: arm mirroring and forget every arrival expected.
    void OnMirrorArmDue();
    /// Decides what a navigation completed by `view` at `url`, made by `mover`, sets off.
    MirrorOutcome MirrorNavigation(const IPairedView& view, const std::wstring& url, Mover mover);
    /// The page of `view` has loaded, or its navigation within the page has completed.
    void OnDocumentComplete(const IPairedView& view);
    /// The navigation under way in `view` will not arrive (the user stayed on the page, its process
    /// was lost): no move into it is awaited or waits.
    void OnNavigationDropped(const IPairedView& view);
    /// `view` is about to go where the other view is not to follow (back from a page the other
    /// edition lacks): its next completion is an arrival, and what waited to go into it is dropped.
    void GoesAlone(const IPairedView& view);
    /// Sends what has waited long enough; the host calls it when asked through WakeAfter.
    void OnWake();
    /// The view to mirror into from a view of `edition`, or null when there is none.
    IPairedView* FindMirrorTarget(SiteEdition edition) const;

    std::int32_t MirrorEnabled() const { return m_bMirrorEnabled; }
    /// 1 while a move into the first document's view (the Korean one) has not arrived.
    std::int32_t KoreanEcho() const { return m_lanes[0].Awaited(); }
    /// 1 while a move into the second document's view (the English one) has not arrived.
    std::int32_t EnglishEcho() const { return m_lanes[1].Awaited(); }
    std::int32_t NextViewKorean() const { return m_bNextViewKorean; }

private:
    int LaneOf(const IPairedView& view) const;
    MirrorOutcome Mirror(const IPairedView& view, const std::wstring& url, Mover mover);
    void ScheduleWake();

    IPairingHost& m_host;
    std::int32_t m_bMirrorEnabled = 0;
    std::int32_t m_bNextViewKorean = 1;
    CMirrorLane m_lanes[2];  // into the first document's view, into the second document's
};
