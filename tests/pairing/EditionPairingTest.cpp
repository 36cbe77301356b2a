#include "pairing/EditionPairing.h"
#include "pairing/IPairedView.h"
#include "pairing/IPairingHost.h"

#include "CaseName.h"
#include "FakePairingHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const std::wstring kKoreanPage = GetEditionRoot(SiteEdition::Korean) + L"news/1";
const std::wstring kEnglishPage = GetEditionRoot(SiteEdition::English) + L"news/1";
const std::wstring kOutsidePage = L"https://example.org/";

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
        host.onNew = [this] { english = &host.Add(pairing.TakeNextViewEdition()); };
        pairing.OnSecondEditionDue();
        host.onNew = nullptr;
        pairing.OnMirrorArmDue();
    }

    FakeHost host;
    CEditionPairing pairing{host};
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

TEST(EditionPairingLifecycle, OnlyTheFirstViewEverIsKorean)
{
    FakeHost host;
    CEditionPairing pairing(host);
    EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::Korean);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::English);
    EXPECT_EQ(pairing.NextViewKorean(), 0);
}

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

    EXPECT_EQ(pairing.MirrorNavigation(korean, kKoreanPage), MirrorOutcome::Ignored);
    EXPECT_EQ(pairing.MirrorNavigation(english, kEnglishPage), MirrorOutcome::Ignored);
    EXPECT_EQ(FlagsOf(pairing), (Flags{0, 0, 1, 0}));
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_TRUE(english.navigations.empty());

    // Nothing seen before arming is mirrored later either.
    pairing.OnMirrorArmDue();
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_TRUE(english.navigations.empty());
}

TEST(EditionPairingLifecycle, SecondEditionAfterArmingTreatsTheEnglishStartPageAsEcho)
{
    FakeHost host;
    CEditionPairing pairing(host);
    FakeView& korean = host.Add(pairing.TakeNextViewEdition());
    pairing.OnMirrorArmDue();
    host.onNew = [&] { host.Add(pairing.TakeNextViewEdition()); };
    pairing.OnSecondEditionDue();
    FakeView& english = *host.documents.at(1);

    EXPECT_EQ(pairing.MirrorNavigation(english, GetStartPage(SiteEdition::English)), MirrorOutcome::Echo);
    EXPECT_TRUE(korean.navigations.empty());
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

// The decision table, once armed, on an edition address. Each row starts from the echo flags
// that the reachable sequence of operations gives.
struct DecisionCase {
    const char* name;
    friend void PrintTo(const DecisionCase& row, std::ostream* os) { *os << row.name; }
    bool englishEchoOnly;  // flags {0, 1}, left by the 500 ms step running after arming
    bool bothEcho;         // flags {1, 1}, left by a mirror
    SiteEdition caller;
    MirrorOutcome outcome;
};

class MirrorDecision : public StartedPairing, public testing::WithParamInterface<DecisionCase> {};

TEST_P(MirrorDecision, FollowsTheTable)
{
    const DecisionCase& c = GetParam();
    if (c.englishEchoOnly)
        pairing.OnSecondEditionDue();  // the fake's New command opens nothing here
    if (c.bothEcho)
        pairing.MirrorNavigation(*english, kEnglishPage);
    korean->navigations.clear();
    english->navigations.clear();

    FakeView& caller = c.caller == SiteEdition::Korean ? *korean : *english;
    FakeView& target = c.caller == SiteEdition::Korean ? *english : *korean;
    const std::wstring url = c.caller == SiteEdition::Korean ? kKoreanPage : kEnglishPage;

    EXPECT_EQ(pairing.MirrorNavigation(caller, url), c.outcome);
    if (c.outcome == MirrorOutcome::Mirrored) {
        EXPECT_EQ(target.navigations, std::vector<std::wstring>{MapUrlToOtherEdition(url, c.caller).url});
        EXPECT_EQ(FlagsOf(pairing), (Flags{1, 1, 1, 0}));
    } else {
        EXPECT_TRUE(target.navigations.empty());
        EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    }
    EXPECT_TRUE(caller.navigations.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MirrorDecision,
    testing::Values(DecisionCase{"KoreanNoEcho", false, false, SiteEdition::Korean, MirrorOutcome::Mirrored},
                    DecisionCase{"KoreanWithEnglishEchoOnly", true, false, SiteEdition::Korean,
                                 MirrorOutcome::Mirrored},
                    DecisionCase{"KoreanWithBothEcho", false, true, SiteEdition::Korean, MirrorOutcome::Echo},
                    DecisionCase{"EnglishNoEcho", false, false, SiteEdition::English, MirrorOutcome::Mirrored},
                    DecisionCase{"EnglishWithEnglishEchoOnly", true, false, SiteEdition::English, MirrorOutcome::Echo},
                    DecisionCase{"EnglishWithBothEcho", false, true, SiteEdition::English, MirrorOutcome::Echo}),
    CaseName());

TEST_F(StartedPairing, UserLinkInEnglishTabIsMirroredOnceAndItsEchoAbsorbed)
{
    EXPECT_EQ(pairing.MirrorNavigation(*english, kEnglishPage), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
    EXPECT_EQ(pairing.MirrorNavigation(*korean, kKoreanPage), MirrorOutcome::Echo);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(english->navigations.empty());
}

TEST_F(StartedPairing, AddressOutsideBothEditionsChangesNothingEvenWithEchoRaised)
{
    pairing.MirrorNavigation(*korean, kKoreanPage);  // both echo flags 1
    EXPECT_EQ(pairing.MirrorNavigation(*english, kOutsidePage), MirrorOutcome::Ignored);
    EXPECT_EQ(pairing.MirrorNavigation(*korean, L""), MirrorOutcome::Ignored);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 1, 1, 0}));
    EXPECT_EQ(english->navigations.size(), 1u);
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, EnglishOnlyAddressInKoreanViewNavigatesNothingButRaisesBothEchoFlags)
{
    const std::wstring englishOnly = GetEditionRoot(SiteEdition::English) + L"us-only/";
    EXPECT_EQ(pairing.MirrorNavigation(*korean, englishOnly), MirrorOutcome::Mirrored);
    EXPECT_TRUE(english->navigations.empty());
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 1, 1, 0}));

    // The next edition address in either view is then taken for the echo.
    EXPECT_EQ(pairing.MirrorNavigation(*english, kEnglishPage), MirrorOutcome::Echo);
    EXPECT_TRUE(korean->navigations.empty());
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

TEST_F(StartedPairing, FrameCompletionBeforeTheMirroredOneIsTakenForTheEcho)
{
    EXPECT_EQ(pairing.MirrorNavigation(*korean, kKoreanPage), MirrorOutcome::Mirrored);
    // A frame inside the Korean page completes before the English view has answered.
    EXPECT_EQ(pairing.MirrorNavigation(*korean, GetEditionRoot(SiteEdition::Korean) + L"frame.html"),
              MirrorOutcome::Echo);
    // The English view's completion of the mirrored page is then mirrored back.
    EXPECT_EQ(pairing.MirrorNavigation(*english, kEnglishPage), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 1, 1, 0}));
}

TEST_F(StartedPairing, CompletionReportedFromInsideTheRequestIsTheEcho)
{
    std::vector<MirrorOutcome> nested;
    english->onNavigate = [&](const std::wstring& url) { nested.push_back(pairing.MirrorNavigation(*english, url)); };

    EXPECT_EQ(pairing.MirrorNavigation(*korean, kKoreanPage), MirrorOutcome::Mirrored);
    EXPECT_EQ(nested, std::vector<MirrorOutcome>{MirrorOutcome::Echo});
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, ThirdDocumentMirrorsIntoTheKoreanViewAndIsNeverATarget)
{
    FakeView& third = host.Add(pairing.TakeNextViewEdition());
    EXPECT_EQ(third.GetEdition(), SiteEdition::English);

    EXPECT_EQ(pairing.MirrorNavigation(third, kEnglishPage), MirrorOutcome::Mirrored);
    EXPECT_EQ(korean->navigations, std::vector<std::wstring>{kKoreanPage});
    pairing.MirrorNavigation(*korean, kKoreanPage);  // echo

    pairing.MirrorNavigation(*korean, kKoreanPage);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{kEnglishPage});
    EXPECT_TRUE(third.navigations.empty());
}

TEST_F(StartedPairing, ClosingTheEnglishDocumentPromotesTheNextOne)
{
    FakeView& third = host.Add(pairing.TakeNextViewEdition());
    host.documents.erase(host.documents.begin() + 1);
    pairing.MirrorNavigation(*korean, kKoreanPage);
    EXPECT_EQ(third.navigations, std::vector<std::wstring>{kEnglishPage});
}

TEST_F(StartedPairing, ClosingTheKoreanDocumentSendsTheFirstEnglishViewToItsOwnKoreanCounterpart)
{
    host.documents.erase(host.documents.begin());
    FakeView& first = *host.documents.at(0);
    EXPECT_EQ(pairing.MirrorNavigation(first, kEnglishPage), MirrorOutcome::Mirrored);
    EXPECT_EQ(first.navigations, std::vector<std::wstring>{kKoreanPage});
    EXPECT_EQ(pairing.TakeNextViewEdition(), SiteEdition::English);
}

TEST_F(StartedPairing, OnlyTheKoreanDocumentLeftMeansNoTargetAndNoFlagChange)
{
    host.documents.erase(host.documents.begin() + 1);
    EXPECT_EQ(pairing.MirrorNavigation(*korean, kKoreanPage), MirrorOutcome::NoTarget);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
    EXPECT_TRUE(korean->navigations.empty());
}

TEST_F(StartedPairing, TargetDocumentWithoutAViewYetMeansNoTarget)
{
    host.documents.at(1).reset();
    EXPECT_EQ(pairing.FindMirrorTarget(SiteEdition::Korean), nullptr);
    EXPECT_EQ(pairing.MirrorNavigation(*korean, kKoreanPage), MirrorOutcome::NoTarget);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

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
    pairing.OnMirrorArmDue();
    EXPECT_EQ(pairing.MirrorNavigation(korean, GetStartPage(SiteEdition::Korean)), MirrorOutcome::NoTarget);
    EXPECT_EQ(FlagsOf(pairing), (Flags{1, 0, 0, 0}));
}

TEST_F(StartedPairing, LateKoreanStartPageSendsEnglishViewToItsStartPage)
{
    EXPECT_EQ(pairing.MirrorNavigation(*korean, GetStartPage(SiteEdition::Korean)), MirrorOutcome::Mirrored);
    EXPECT_EQ(english->navigations, std::vector<std::wstring>{GetStartPage(SiteEdition::English)});
    EXPECT_EQ(pairing.MirrorNavigation(*english, GetStartPage(SiteEdition::English)), MirrorOutcome::Echo);
}

}  // namespace
