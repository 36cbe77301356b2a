/*
 * Drives the pairing logic with a fake host, fake views and a fake clock, and pins down which
 * completed address goes into which tab, when it goes and what flags are left. Tests report
 * completions through Complete, let time pass with host.Advance and read what was sent from each
 * view's navigations. The fixture first goes through start-up in order: the Korean view, the
 * second edition, then arming. After that an echo flag stands for a move into that tab whose
 * arrival is awaited, and later moves into the same tab wait until it arrives, is dropped or times
 * out.
 */
#include "pairing/EditionPairing.h"
#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

#include "CaseName.h"
#include "FakePairingHost.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;

namespace {

// The two pages share a path and differ in the root, so rewriting either one for the other edition
// gives the other constant.
const std::wstring kKoreanPage = GetEditionRoot(SiteEdition::Korean) + L"news/1";
const std::wstring kEnglishPage = GetEditionRoot(SiteEdition::English) + L"news/1";
const std::wstring kOutsidePage = L"https://example.org/";

// Written in tests as four numbers in this order: {1, 0, 1, 0} means armed, nothing awaited in the
// Korean tab, an arrival awaited in the English tab, and the next view English.
struct Flags {
    std::int32_t mirror, korean, english, nextKorean;
    bool operator==(const Flags& o) const
    {
        return mirror == o.mirror && korean == o.korean && english == o.english && nextKorean == o.nextKorean;
    }
};

std::ostream& operator<<(std::ostream& os, const Flags& f)
{
    return os << "{mirror " << f.mirror << ", koreanEcho " << f.korean << ", englishEcho " << f.english
              << ", nextViewKorean " << f.nextKorean << "}";
}

// Returns a copy, so flags captured in the middle of a step can still be compared after the step
// has moved on.
Flags FlagsOf(const CEditionPairing& p)
{
    return {p.MirrorEnabled(), p.KoreanEcho(), p.EnglishEcho(), p.NextViewKorean()};
}

// The normal start-up: Korean document first, English second at 500 ms, armed at 3000 ms.
class StartedPairing : public testing::Test {
protected:
    void SetUp() override
    {
        EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::Korean);
        korean = &host.Add(SiteEdition::Korean);
        // Runs inside OnSecondEditionDue. The edition comes from the pairing, not from the test,
        // so the view is English because the Korean turn was used up above.
        host.onNew = [this] { english = &host.Add(pairing.TakeNextViewEdition()); };
        pairing.OnSecondEditionDue();
        // Cleared so that a test calling OnSecondEditionDue again only raises the flag and opens
        // no further document.
        host.onNew = nullptr;
        // Arming takes down the English echo flag raised by the previous step, so each test starts
        // from {1, 0, 0, 0}.
        pairing.OnMirrorArmDue();
    }

    FakeHost host;
    // Declared after host because it is constructed with a reference to it.
    CEditionPairing pairing{host};
    // Both pointers refer to views held by host.documents. After a test erases or resets a
    // document, the pointer to its view must not be used.
    FakeView* korean = nullptr;
    FakeView* english = nullptr;
};

TEST(EditionPairingLifecycle, FollowsThePhasesOfStartUp)
{
    FakeHost host;
    CEditionPairing pairing(host);
    EXPECT_EQ(FlagsOf(pairing), (Flags{0, 0, 0, 1}));

    EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::Korean);
    FakeView& korean = host.Add(SiteEdition::Korean);
    EXPECT_EQ(FlagsOf(pairing), (Flags{0, 0, 0, 0}));

    // The New command runs inside the step, after the English echo flag is up.
    Flags seenDuringNew{};
    // Takes the snapshot before the new view asks for its edition, which shows that the echo flag
    // goes up before the New command and not after it.
    host.onNew = [&] {
        seenDuringNew = FlagsOf(pairing);
        host.Add(pairing.TakeNextViewEdition());
    };
    pairing.OnSecondEditionDue();
    EXPECT_EQ(host.newCommands, 1);
    EXPECT_EQ(seenDuringNew, (Flags{0, 0, 1, 0}));
    EXPECT_EQ(host.documents.at(1)->GetEdition(), SiteEdition::English);
    EXPECT_EQ(FlagsOf(pairing), (Flags{0, 0, 1, 0}));

    pairing.OnMirrorArmDue();
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(korean.navigations.empty());
}

// No document is added here: the Korean turn is used up by the first call itself, whatever the
// host lists.
TEST(EditionPairingLifecycle, OnlyTheFirstViewEverIsKorean)
{
    FakeHost host;
    CEditionPairing pairing(host);
    EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::Korean);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::English);
    EXPECT_EQ(pairing.NextViewKorean(), 0);
}

// The edition follows from who asks first, not from the step that opens the document: even the
// second-edition step gets a Korean view if none was taken before.
TEST(EditionPairingLifecycle, SecondEditionDueBeforeAnyViewGivesTheKoreanEditionToThatView)
{
    FakeHost host;
    CEditionPairing pairing(host);
    host.onNew = [&] { host.Add(pairing.TakeNextViewEdition()); };
    pairing.OnSecondEditionDue();
    EXPECT_EQ(host.documents.at(0)->GetEdition(), SiteEdition::Korean);
}

TEST(EditionPairingLifecycle, CompletionsBeforeArmingChangeNothing)
{
    FakeHost host;
    CEditionPairing pairing(host);
    FakeView& korean = host.Add(pairing.TakeNextViewEdition());
    FakeView& english = host.Add(pairing.TakeNextViewEdition());
    pairing.OnSecondEditionDue();  // English echo 1, not armed

    EXPECT_EQ(pairing.MirrorNavigation(korean, kKoreanPage, Mover::User), MirrorOutcome::Ignored);
    EXPECT_EQ(pairing.MirrorNavigation(english, kEnglishPage, Mover::User), MirrorOutcome::Ignored);
    // The echo flag survives the English completion, since before arming a completion neither
    // counts as an arrival nor is remembered.
    EXPECT_EQ(FlagsOf(pairing), (Flags{0, 0, 1, 0}));
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_TRUE(english.navigations.empty());

    // Nothing seen before arming is mirrored later either.
    pairing.OnMirrorArmDue();
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_TRUE(english.navigations.empty());
}

// With arming already done, no later step takes the echo flag down, so the start page itself has
// to. It must come back as Echo, or the Korean tab would be sent to its start page for no move of
// the user's.
TEST(EditionPairingLifecycle, SecondEditionAfterArmingTreatsTheEnglishStartPageAsEcho)
{
    FakeHost host;
    CEditionPairing pairing(host);
    FakeView& korean = host.Add(pairing.TakeNextViewEdition());
    pairing.OnMirrorArmDue();
    host.onNew = [&] { host.Add(pairing.TakeNextViewEdition()); };
    pairing.OnSecondEditionDue();
    FakeView& english = *host.documents.at(1);

    EXPECT_EQ(pairing.MirrorNavigation(english, GetStartPage(SiteEdition::English), Mover::Page), MirrorOutcome::Echo);
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

// One completion once armed, from the state a reachable sequence of operations leaves.
struct DecisionCase {
    const char* name;
    // Makes a failure show the row's name instead of the raw bytes of the struct.
    friend void PrintTo(const DecisionCase& row, std::ostream* os) { *os << row.name; }
    // EnglishStartDue and KoreanMirrored both leave {1, 0, 1, 0}, EnglishMirrored leaves {1, 1, 0,
    // 0}, and Nothing is the state straight after arming.
    enum { Nothing, EnglishStartDue, KoreanMirrored, EnglishMirrored } before;
    SiteEdition caller;
    Mover mover;
    MirrorOutcome outcome;
    bool targetNavigated;  // now, as against held back or nothing to send
    Flags after;
};

class MirrorDecision : public StartedPairing, public testing::WithParamInterface<DecisionCase> {};

// Brings the fixture into the row's starting state, reports one completion, then checks the
// outcome, what was sent and the flags. Mirrored covers a move sent at once as well as one held
// back, so targetNavigated is needed to tell them apart.
TEST_P(MirrorDecision, FollowsTheRules)
{
    const DecisionCase& c = GetParam();
    if (c.before == DecisionCase::EnglishStartDue)
        pairing.OnSecondEditionDue();  // the fake's New command opens nothing here
    if (c.before == DecisionCase::KoreanMirrored)
        Complete(pairing, *korean, kKoreanPage + L"?first", Mover::User);
    if (c.before == DecisionCase::EnglishMirrored)
        Complete(pairing, *english, kEnglishPage + L"?first", Mover::User);
    // Drops what the preparation sent, so the checks below see only the effect of the completion
    // under test.
    korean->navigations.clear();
    english->navigations.clear();

    FakeView& caller = c.caller == SiteEdition::Korean ? *korean : *english;
    FakeView& target = c.caller == SiteEdition::Korean ? *english : *korean;
    const std::wstring url = c.caller == SiteEdition::Korean ? kKoreanPage : kEnglishPage;

    EXPECT_EQ(Complete(pairing, caller, url, c.mover), c.outcome);
    if (c.targetNavigated)
        EXPECT_EQ(target.navigations, std::vector<std::wstring>{MapUrlToOtherEdition(url, c.caller).url});
    else
        EXPECT_TRUE(target.navigations.empty());
    EXPECT_TRUE(caller.navigations.empty());
    // For UserMovesTheTabBeforeItArrives the preparation leaves {1, 0, 1, 0}. The user's move ends
    // the wait for the English tab and is sent into the Korean one, which gives {1, 1, 0, 0}.
    EXPECT_EQ(FlagsOf(pairing), c.after);
}

constexpr auto kKo = SiteEdition::Korean;
constexpr auto kEn = SiteEdition::English;

INSTANTIATE_TEST_SUITE_P(
    Table, MirrorDecision,
    testing::Values(
        DecisionCase{
            "KoreanMoves", DecisionCase::Nothing, kKo, Mover::User, MirrorOutcome::Mirrored, true, {1, 0, 1, 0}},
        DecisionCase{
            "EnglishMoves", DecisionCase::Nothing, kEn, Mover::Page, MirrorOutcome::Mirrored, true, {1, 1, 0, 0}},
        // The English start page, due after arming, is awaited: what the Korean tab does waits for it.
        DecisionCase{"KoreanMovesBeforeTheEnglishStartPage",
                     DecisionCase::EnglishStartDue,
                     kKo,
                     Mover::User,
                     MirrorOutcome::Mirrored,
                     false,
                     {1, 0, 1, 0}},
        DecisionCase{"EnglishStartPageArrives",
                     DecisionCase::EnglishStartDue,
                     kEn,
                     Mover::Page,
                     MirrorOutcome::Echo,
                     false,
                     {1, 0, 0, 0}},
        DecisionCase{"EnglishTabArrives",
                     DecisionCase::KoreanMirrored,
                     kEn,
                     Mover::Page,
                     MirrorOutcome::Echo,
                     false,
                     {1, 0, 0, 0}},
        DecisionCase{"KoreanTabArrives",
                     DecisionCase::EnglishMirrored,
                     kKo,
                     Mover::Page,
                     MirrorOutcome::Echo,
                     false,
                     {1, 0, 0, 0}},
        // The user went somewhere else before the mirrored page arrived: that is mirrored in turn.
        DecisionCase{"UserMovesTheTabBeforeItArrives",
                     DecisionCase::KoreanMirrored,
                     kEn,
                     Mover::User,
                     MirrorOutcome::Mirrored,
                     true,
                     {1, 1, 0, 0}},
        DecisionCase{"KoreanMovesAgainBeforeTheEnglishTabArrived",
                     DecisionCase::KoreanMirrored,
                     kKo,
                     Mover::Page,
                     MirrorOutcome::Mirrored,
                     false,
                     {1, 0, 1, 0}}),
    CaseName());

// The flags go from {1, 0, 0, 0} to {1, 1, 0, 0} when the Korean tab is sent off, and back when it
// arrives. Without the Echo outcome the two tabs would send each other the same page for ever.
TEST_F(StartedPairing, UserLinkInEnglishTabIsMirroredOnceAndItsArrivalIsNotSentBack)
{
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage, Mover::Page), MirrorOutcome::Echo);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(english->navigations.empty());
}

// An address outside both sites is never mirrored, but where a tab sent somewhere ends, off the
// sites too (the server redirected it), it has arrived: what waits for it goes.
TEST_F(StartedPairing, AnAddressOutsideBothSitesIsNotMirroredYetEndsTheWaitForIt)
{
    Complete(pairing, *korean, kKoreanPage, Mover::User);
    Complete(pairing, *korean, kKoreanPage + L"?next", Mover::User);  // waits for the English tab
    // An empty address is ignored, and a completion in the Korean tab says nothing about the
    // English one, so the wait there goes on.
    EXPECT_EQ(Complete(pairing, *korean, L"", Mover::User), MirrorOutcome::Ignored);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 1, 0}));
    // The outcome describes this address, which is not mirrored; the held "?next" still goes out
    // during the same call.
    EXPECT_EQ(Complete(pairing, *english, kOutsidePage, Mover::Page), MirrorOutcome::Ignored);
    EXPECT_EQ(english->navigations, (std::vector<std::wstring>{kEnglishPage, kEnglishPage + L"?next"}));
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, EnglishOnlyAddressInKoreanViewNavigatesAndAwaitsNothing)
{
    // This address already lies under the English root although the Korean view completes it.
    // Mirrored is expected with nothing sent, so no flag may go up: later Korean moves would wait
    // for an arrival that is not coming.
    const std::wstring englishOnly = GetEditionRoot(SiteEdition::English) + L"us-only/";
    EXPECT_EQ(Complete(pairing, *korean, englishOnly, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_TRUE(english->navigations.empty());
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));

    // So the English tab's next move is its own, and mirrored.
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
}

TEST_F(StartedPairing, MovesMadeBeforeTheTabArrivedWaitAndOnlyTheNewestGoes)
{
    Complete(pairing, *korean, kKoreanPage + L"?1", Mover::User);
    // Each of these is accepted as Mirrored but held, and each replaces the one held before, so
    // "?4" is left.
    for (const wchar_t* step : {L"?2", L"?3", L"?4"})
        EXPECT_EQ(Complete(pairing, *korean, kKoreanPage + step, Mover::Page), MirrorOutcome::Mirrored);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage + L"?1"});

    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"?1", Mover::Page), MirrorOutcome::Echo);
    // The arrival of "?1" releases the held move within the same call, with no time passing.
    EXPECT_EQ(english->navigations, (std::vector<std::wstring>{kEnglishPage + L"?1", kEnglishPage + L"?4"}));
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"?4", Mover::Page), MirrorOutcome::Echo);
    // A long wait brings nothing more: "?2" and "?3" were replaced, not queued.
    host.Advance(pairing, 20s);
    EXPECT_EQ(english->navigations.size(), 2u);
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, CompletionReportedFromInsideTheRequestIsTheArrival)
{
    std::vector<MirrorOutcome> nested;
    // The fake view completes while the request is still running, so the echo flag must be up
    // before the request is made; otherwise this completion would look like a new move and go back
    // to the Korean tab.
    english->onNavigate = [&](const std::wstring& url) {
        nested.push_back(Complete(pairing, *english, url, Mover::Page));
    };

    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(nested, std::vector<MirrorOutcome>{MirrorOutcome::Echo});
    // The outer call must not raise the flag again after the request returns, because the arrival
    // has already been counted.
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(korean->navigations.empty());
}

// A page that moves on as soon as it arrives (a new fragment on every hashchange, a pushState on
// load) answers its arrival: that move is not sent back, until the page has loaded and a quiet
// spell has passed. A move of the user's is sent back at any time.
TEST_F(StartedPairing, APagesOwnMoveRightAfterItArrivedIsNotSentBack)
{
    Complete(pairing, *korean, kKoreanPage, Mover::User);
    Complete(pairing, *english, kEnglishPage, Mover::Page);  // arrives
    // Even two seconds do not end the answering phase here, since the document has not been
    // reported complete yet.
    host.Advance(pairing, 2s);
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"#1", Mover::Page), MirrorOutcome::Answer);
    pairing.OnDocumentComplete(*english);
    // One millisecond short of the quiet spell after loading, so a page's move still counts as an
    // answer.
    host.Advance(pairing, CMirrorLane::kQuiet - 1ms);
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"#2", Mover::Page), MirrorOutcome::Answer);
    EXPECT_TRUE(korean->navigations.empty());

    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"#3", Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage + L"#3"});
    Complete(pairing, *korean, kKoreanPage + L"#3", Mover::Page);

    // Long after its arrival has loaded, a page's own move is its own.
    pairing.OnDocumentComplete(*korean);
    // Exactly the quiet spell is enough; together with the case one millisecond short above, this
    // fixes the boundary.
    host.Advance(pairing, CMirrorLane::kQuiet);
    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage + L"#4", Mover::Page), MirrorOutcome::Mirrored);
    EXPECT_EQ(english->navigations.back(), kEnglishPage + L"#4");
}

TEST_F(StartedPairing, APagesOwnMovesGoAtABoundedRateAndTheLastOneArrives)
{
    // The English tab arrives at once each time, so no wait for an arrival holds a move back and
    // the rate alone is measured.
    english->onNavigate = [&](const std::wstring& url) { Complete(pairing, *english, url, Mover::Page); };
    // The Korean page moves by itself every 10 ms for two seconds.
    for (int i = 0; i < 200; ++i) {
        Complete(pairing, *korean, kKoreanPage + L"?" + std::to_wstring(i), Mover::Page);
        host.Advance(pairing, 10ms);
    }
    // Gives the last held move time to go out after the Korean page has stopped.
    host.Advance(pairing, 1s);
    // Dividing the durations gives a whole number of intervals, and one either way is allowed for
    // the edges. An interval of 500 ms, for example, would give 4 and allow 3 to 5 moves.
    EXPECT_LE(english->navigations.size(), 2s / CMirrorLane::kPageMoveInterval + 1);
    EXPECT_GE(english->navigations.size(), 2s / CMirrorLane::kPageMoveInterval - 1);
    EXPECT_EQ(english->navigations.back(), kEnglishPage + L"?199");

    // The user's moves are not held to the rate.
    english->navigations.clear();
    // All five are made at the same instant of the fake clock, and all five must go.
    for (int i = 0; i < 5; ++i)
        Complete(pairing, *korean, kKoreanPage + L"?user" + std::to_wstring(i), Mover::User);
    EXPECT_EQ(english->navigations.size(), 5u);
}

TEST_F(StartedPairing, AnArrivalThatNeverComesIsGivenUpAndTheWaitingMoveGoes)
{
    Complete(pairing, *korean, kKoreanPage + L"?1", Mover::User);
    Complete(pairing, *korean, kKoreanPage + L"?2", Mover::User);
    // Stops one millisecond before the limit, where "?2" must still be held; the next step reaches
    // it exactly, and the move must go.
    host.Advance(pairing, CMirrorLane::kArrivalTimeout - 1ms);
    EXPECT_EQ(english->navigations.size(), 1u);
    host.Advance(pairing, 1ms);
    EXPECT_EQ(english->navigations, (std::vector<std::wstring>{kEnglishPage + L"?1", kEnglishPage + L"?2"}));
}

TEST_F(StartedPairing, WhereTheUserTakesATabAMoveWaitingToGoThereIsDropped)
{
    Complete(pairing, *korean, kKoreanPage + L"?1", Mover::User);
    Complete(pairing, *korean, kKoreanPage + L"?2", Mover::Page);  // waits for ?1 to arrive
    // The user's move ends the wait for "?1" and discards "?2" as well. Sending the held move now
    // would pull the user away from the page just chosen.
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"?mine", Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage + L"?mine"});
    // Long enough for a move that was merely delayed to show up.
    host.Advance(pairing, 20s);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage + L"?1"});
}

// The user stayed on the English page rather than leave it for the mirrored one: the English tab
// waits for nothing, so the Korean tab's next move goes at once, and the English tab's own moves
// are its own.
TEST_F(StartedPairing, AfterTheUserStaysOnAPageNothingIsAwaitedFromIt)
{
    Complete(pairing, *korean, kKoreanPage + L"?1", Mover::Page);
    Complete(pairing, *korean, kKoreanPage + L"?2", Mover::Page);  // waits for ?1
    // Reports that the English tab did not leave its page. This takes down the flag and also
    // discards the held "?2", which the 20 seconds below confirm.
    pairing.OnNavigationDropped(*english);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    host.Advance(pairing, 20s);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage + L"?1"});

    // A page's move directly afterwards is mirrored and not taken for an answer, because nothing
    // has arrived in this tab.
    EXPECT_EQ(Complete(pairing, *english, kEnglishPage + L"?mine", Mover::Page), MirrorOutcome::Mirrored);
    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage + L"?3", Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(english->navigations.back(), kEnglishPage + L"?3");
}

// The English tab goes back alone from a page the English edition lacks: the Korean tab stays,
// and a move made meanwhile goes once the English tab is back, even to where it had been sent.
TEST_F(StartedPairing, ATabThatGoesAloneIsNotFollowedAndTheNextMoveReachesIt)
{
    const std::wstring missing = GetEditionRoot(SiteEdition::English) + L"only-kr/";
    Complete(pairing, *korean, GetEditionRoot(SiteEdition::Korean) + L"only-kr/", Mover::User);
    EXPECT_EQ(Complete(pairing, *english, missing, Mover::Page), MirrorOutcome::Echo);
    // Announces that the English tab's next completion is its own business, so the start page
    // below comes back as Echo and the Korean tab is not moved.
    pairing.GoesAlone(*english);
    Complete(pairing, *korean, GetEditionRoot(SiteEdition::Korean) + L"only-kr/", Mover::User);  // reloaded
    EXPECT_EQ(Complete(pairing, *english, GetStartPage(SiteEdition::English), Mover::Page), MirrorOutcome::Echo);
    EXPECT_TRUE(korean->navigations.empty());
    // The same address appears twice: the tab has left it in between, so the earlier request for
    // it must not suppress the second.
    EXPECT_EQ(english->navigations, (std::vector<std::wstring>{missing, missing}));
}

TEST_F(StartedPairing, NothingIsSentWhereTheTabIsOrIsGoingAlready)
{
    // Set by hand, so the tab already shows the page that the Korean move maps to. The move counts
    // as Mirrored, but nothing is sent.
    english->location = GetStartPage(SiteEdition::English);
    EXPECT_EQ(Complete(pairing, *korean, GetStartPage(SiteEdition::Korean), Mover::Page), MirrorOutcome::Mirrored);
    EXPECT_TRUE(english->navigations.empty());

    Complete(pairing, *korean, kKoreanPage, Mover::User);
    Complete(pairing, *korean, kKoreanPage, Mover::User);  // reloaded before the English tab arrived
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage});
    // One request is on its way, so one arrival is awaited; the repeated address must not cause a
    // second.
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 1, 0}));
}

// Two pages that move on whenever they arrive: at once, within their document or after a load,
// or after a while. Mirroring must not keep them going: the user's one move is mirrored once.
struct LoopCase {
    const char* name;
    friend void PrintTo(const LoopCase& row, std::ostream* os) { *os << row.name; }
    std::chrono::milliseconds answerAfter;  // how long a page waits after arriving before it moves on
    bool loads;                             // whether the page loads (else it moves within its document)
    // Counts the moves into both tabs together, including the one the user's move causes.
    std::size_t atMost;                     // moves into either tab in 20 s
};

class PagesThatAnswerEveryArrival : public StartedPairing, public testing::WithParamInterface<LoopCase> {};

TEST_P(PagesThatAnswerEveryArrival, DoNotDriveTheTabsRound)
{
    const LoopCase& c = GetParam();
    // A move that a page will make by itself once the fake clock reaches `at`.
    struct Due {
        FakeView* view;
        std::chrono::steady_clock::time_point at;
        std::wstring url;
    };
    std::vector<Due> moves;
    int counter = 0;
    auto answer = [&](FakeView& view) {
        // Keeps the view's address in self, because the parameter is gone once answer has returned
        // while the callback is called later.
        return [&, self = &view](const std::wstring& url) {
            Complete(pairing, *self, url, Mover::Page);
            if (c.loads)
                pairing.OnDocumentComplete(*self);
            // Replaces an old fragment instead of adding to it, so "news/1#4" is followed by
            // "news/1#5". The rising counter makes each address new, so a loop cannot be hidden by
            // the rule against sending a tab where it already is.
            const std::wstring base = url.substr(0, url.find(L'#'));
            moves.push_back({self, host.now + c.answerAfter, base + L"#" + std::to_wstring(++counter)});
        };
    };
    korean->onNavigate = answer(*korean);
    english->onNavigate = answer(*english);

    Complete(pairing, *korean, kKoreanPage, Mover::User);
    for (int tick = 0; tick < 20000; ++tick) {  // 20 s
        // Goes by index because Complete can append to moves while the loop runs. A move appended
        // with no delay is already due and is handled in the same tick.
        for (std::size_t i = 0; i < moves.size(); ++i)
            if (moves[i].at <= host.now) {
                // Copied out first, since the erase below destroys the element.
                const Due due = moves[i];
                // Stepping back after the erase keeps the element that slides into the gap from
                // being skipped. At index 0 the unsigned value wraps and the loop's ++i brings it
                // back to 0.
                moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(i--));
                Complete(pairing, *due.view, due.url, Mover::Page);
            }
        host.Advance(pairing, 1ms);
    }
    EXPECT_LE(korean->navigations.size() + english->navigations.size(), c.atMost)
        << korean->navigations.size() << " moves into the Korean tab, " << english->navigations.size()
        << " into the English one";
}

// The fast rows allow a single move: the user's goes into the English tab and the page's reaction
// is not sent back. The slow row allows one move per round: if kQuiet were 990 ms, a round would
// take 1 s and the limit would be 20 + 1 = 21.
INSTANTIATE_TEST_SUITE_P(Answers, PagesThatAnswerEveryArrival,
                         testing::Values(LoopCase{"AtOnceInTheDocument", 0ms, false, 1},
                                         LoopCase{"AtOnceAfterALoad", 0ms, true, 1},
                                         LoopCase{"AfterAQuarterSecond", 250ms, true, 1},
                                         // Slower pages go on, at their own pace and no faster.
                                         LoopCase{"AfterTheQuietSpell", CMirrorLane::kQuiet + 10ms, true,
                                                  20s / (CMirrorLane::kQuiet + 10ms) + 1}),
                         CaseName());

TEST_F(StartedPairing, ThirdDocumentMirrorsIntoTheKoreanViewAndIsNeverATarget)
{
    FakeView& third = host.Add(pairing.TakeNextViewEdition());
    EXPECT_EQ(third.GetEdition(), SiteEdition::English);

    // Any English view mirrors into the first document, even one that is not itself a target.
    EXPECT_EQ(Complete(pairing, third, kEnglishPage, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
    Complete(pairing, *korean, kKoreanPage, Mover::Page);  // arrives

    // A Korean move goes to the second document, so the third view stays where it is.
    Complete(pairing, *korean, kKoreanPage + L"?next", Mover::User);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage + L"?next"});
    EXPECT_TRUE(third.navigations.empty());
}

TEST_F(StartedPairing, ClosingTheEnglishDocumentPromotesTheNextOne)
{
    FakeView& third = host.Add(pairing.TakeNextViewEdition());
    // Destroys the view that english points to and moves the third document to the second
    // position. The pairing is not told; it has to find its target from the list as it now stands.
    host.documents.erase(host.documents.begin() + 1);
    Complete(pairing, *korean, kKoreanPage, Mover::User);
    EXPECT_EQ(third.navigations, std::vector<std::wstring>{kEnglishPage});
}

TEST_F(StartedPairing, ClosingTheKoreanDocumentSendsTheFirstEnglishViewToItsOwnKoreanCounterpart)
{
    // The English view becomes the first document, which is where English moves are sent, so it is
    // its own target.
    host.documents.erase(host.documents.begin());
    FakeView& first = *host.documents.at(0);
    EXPECT_EQ(Complete(pairing, first, kEnglishPage, Mover::User), MirrorOutcome::Mirrored);
    EXPECT_EQ(first.navigations, std::vector<std::wstring>{kKoreanPage});
    // Closing the Korean document does not bring the Korean turn back.
    EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::English);
}

TEST_F(StartedPairing, OnlyTheKoreanDocumentLeftMeansNoTargetAndNoFlagChange)
{
    host.documents.erase(host.documents.begin() + 1);
    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage, Mover::User), MirrorOutcome::NoTarget);
    // No flag may go up without a target, as no tab could ever arrive to take it down.
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, TargetDocumentWithoutAViewYetMeansNoTarget)
{
    // The document stays in the list without a view, so the position exists but there is nothing
    // to navigate.
    host.documents.at(1).reset();
    EXPECT_EQ(pairing.FindMirrorTarget(SiteEdition::Korean), nullptr);
    EXPECT_EQ(Complete(pairing, *korean, kKoreanPage, Mover::User), MirrorOutcome::NoTarget);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

// The argument is the edition that moved: Korean looks up the second document and English the
// first, whatever editions the views there have.
TEST_F(StartedPairing, FindMirrorTargetIsPositional)
{
    EXPECT_EQ(pairing.FindMirrorTarget(SiteEdition::Korean), english);
    EXPECT_EQ(pairing.FindMirrorTarget(SiteEdition::English), korean);
}

TEST(EditionPairingFailure, KoreanViewMirroringBeforeTheSecondDocumentExistsFindsNoTarget)
{
    FakeHost host;
    CEditionPairing pairing(host);
    FakeView& korean = host.Add(pairing.TakeNextViewEdition());
    // Arms without the second-edition step, so the host lists a single document when the Korean
    // page completes.
    pairing.OnMirrorArmDue();
    EXPECT_EQ(Complete(pairing, korean, GetStartPage(SiteEdition::Korean), Mover::Page), MirrorOutcome::NoTarget);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

// The Korean start page is not awaited by any flag, so when it completes after arming it is
// mirrored like any other move, and the English tab's arrival is then the echo.
TEST_F(StartedPairing, LateKoreanStartPageSendsEnglishViewToItsStartPage)
{
    EXPECT_EQ(Complete(pairing, *korean, GetStartPage(SiteEdition::Korean), Mover::Page), MirrorOutcome::Mirrored);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{GetStartPage(SiteEdition::English)});
    EXPECT_EQ(Complete(pairing, *english, GetStartPage(SiteEdition::English), Mover::Page), MirrorOutcome::Echo);
}

}  // namespace
