#include "pairing/ScrollPairing.h"
#include "pairing/PageOutline.h"

#include "CaseName.h"
#include "FakePairingHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Line {
    int parent;
    std::string tag, id;
    double top, height;
};

std::string Text(double maxTop, const std::vector<Line>& lines)
{
    std::string text = std::to_string(maxTop) + "\t600";
    for (const Line& l : lines)
        text += "\n" + std::to_string(l.parent) + "\t" + l.tag + "\t" + l.id + "\t" + std::to_string(l.top) + "\t" +
                std::to_string(l.height);
    return text;
}

CPageOutline Outline(double maxTop, const std::vector<Line>& lines)
{
    const std::optional<CPageOutline> outline = CPageOutline::Parse(Text(maxTop, lines));
    EXPECT_TRUE(outline.has_value());
    return outline.value_or(CPageOutline());
}

// One article in both editions, from one template: the Korean first section has a paragraph
// more than the English one, its second section fewer and shorter ones, and the notes, which
// both mark with an id, come a section later in English.
const CPageOutline kKorean = Outline(4400, {
                                               {-1, "main", "", 0, 5000},            // 0
                                               {0, "h1", "title", 0, 50},            // 1
                                               {0, "section", "", 100, 1500},        // 2
                                               {2, "h2", "", 100, 40},               // 3
                                               {2, "p", "", 150, 400},               // 4
                                               {2, "p", "", 560, 400},               // 5
                                               {2, "p", "", 970, 400},               // 6
                                               {0, "section", "", 1700, 800},        // 7
                                               {7, "h2", "", 1700, 40},              // 8
                                               {7, "p", "", 1750, 300},              // 9
                                               {7, "p", "", 2060, 300},              // 10
                                               {0, "section", "notes", 2600, 2000},  // 11
                                               {11, "p", "", 2650, 1000},            // 12
                                           });
const CPageOutline kEnglish = Outline(5400, {
                                                {-1, "main", "", 0, 6000},            // 0
                                                {0, "h1", "title", 0, 60},            // 1
                                                {0, "section", "", 100, 900},         // 2
                                                {2, "h2", "", 100, 40},               // 3
                                                {2, "p", "", 150, 400},               // 4
                                                {2, "p", "", 560, 400},               // 5
                                                {0, "section", "", 1100, 2100},       // 6
                                                {6, "h2", "", 1100, 40},              // 7
                                                {6, "p", "", 1150, 600},              // 8
                                                {6, "p", "", 1760, 700},              // 9
                                                {6, "p", "", 2470, 700},              // 10
                                                {0, "section", "", 3300, 500},        // 11
                                                {0, "section", "notes", 3900, 2000},  // 12
                                                {12, "p", "", 3950, 1200},            // 13
                                            });

struct Case {
    const char* name;
    double koreanTop;
    double englishTop;
};

class CorrespondingTopTest : public testing::TestWithParam<Case> {};

TEST_P(CorrespondingTopTest, PutsTheSamePartOfTheTextAtTheTopOfTheOtherView)
{
    EXPECT_DOUBLE_EQ(CorrespondingTop(kKorean, GetParam().koreanTop, kEnglish), GetParam().englishTop);
}

INSTANTIATE_TEST_SUITE_P(
    Pairing, CorrespondingTopTest,
    testing::Values(Case{"AtTheVeryTop", 0, 0},
                    // 50 of the paragraph's 300 pixels above the view: 100 of the longer counterpart's 600.
                    Case{"AsFarIntoTheCounterpartAsIntoTheParagraph", 1800, 1250}, Case{"AtAHeading", 1700, 1100},
                    // The English first section has no third paragraph: as far into that section instead,
                    // never into the next one as the same fraction of the page would be (2376).
                    Case{"InAParagraphTheOtherEditionLacksWithinItsSection", 1045, 100 + 900 * 0.63},
                    // Between two sections: the next one stands as far below the top of the view.
                    Case{"BetweenLandmarksTheNextOneBelowKeepsItsDistance", 1650, 1050},
                    // The notes, by their id, a section later in English.
                    Case{"ByIdWhereThePlacesDiffer", 3150, 3950 + 1200 * 0.5},
                    // Deep into the notes, which are shorter in English: as far as that page scrolls.
                    Case{"NoFurtherThanTheOtherPageGoes", 4400, 5400}),
    CaseName());

TEST(CorrespondingTop, FollowsHeadingsWhereAPageRunsThemOnAtOneLevel)
{
    // Korean: three paragraphs under the first heading, English two; the second heading's first
    // paragraph is the fourth in Korean, the third in English.
    const CPageOutline korean = Outline(2000, {{-1, "article", "", 0, 2600},
                                               {0, "h2", "", 0, 50},
                                               {0, "p", "", 50, 200},
                                               {0, "p", "", 250, 200},
                                               {0, "p", "", 450, 200},
                                               {0, "h2", "", 650, 50},
                                               {0, "p", "", 700, 200}});
    const CPageOutline english = Outline(2000, {{-1, "article", "", 0, 2600},
                                                {0, "h2", "", 0, 50},
                                                {0, "p", "", 50, 200},
                                                {0, "p", "", 250, 200},
                                                {0, "h2", "", 450, 50},
                                                {0, "p", "", 500, 300},
                                                {0, "p", "", 800, 300}});
    EXPECT_DOUBLE_EQ(CorrespondingTop(korean, 750, english), 575);
    EXPECT_DOUBLE_EQ(CorrespondingTop(english, 575, korean), 750);
}

TEST(CorrespondingTop, WithoutLandmarksGoesByFractionAndStaysOnThePage)
{
    const CPageOutline tall = Outline(1000000, {});
    const CPageOutline flat = Outline(0, {});
    const CPageOutline shorter = Outline(300, {});
    EXPECT_DOUBLE_EQ(CorrespondingTop(tall, 250000, shorter), 75);
    EXPECT_DOUBLE_EQ(CorrespondingTop(tall, 250000, flat), 0);
    EXPECT_DOUBLE_EQ(CorrespondingTop(flat, 0, tall), 0);
    // A landmark not laid out is no counterpart.
    const CPageOutline hidden = Outline(900, {{-1, "section", "", 0, -1}});
    const CPageOutline shown = Outline(300, {{-1, "section", "", 0, 1200}});
    EXPECT_DOUBLE_EQ(CorrespondingTop(shown, 150, hidden), 450);
}

TEST(PageOutline, RefusesWhatIsNoOutline)
{
    const std::string landmark = "\n-1\tp\t\t0\t10";
    const std::vector<std::string> refused = {"",
                                              "x",
                                              "10",
                                              "10\t600\t1",
                                              "nan\t600",
                                              "inf\t600",
                                              "10\t600\n0\tp\t\t0\t10",  // a parent not before it
                                              "10\t600" + landmark + "\n1\tp\t\t0\t10",
                                              "10\t600\n-1\tp\t\t0",
                                              "10\t600\n-1\tp\t\t0\t10\t5",
                                              "10\t600\n-1\t\t\t0\t10",
                                              "10\t600\n-2\tp\t\t0\t10",
                                              "10\t600\n-1\tp\t\t0x10\t10"};
    for (const std::string& text : refused)
        EXPECT_FALSE(CPageOutline::Parse(text).has_value()) << text;
    std::string most = "10\t600";
    for (std::size_t i = 0; i < CPageOutline::kMaxLandmarks; ++i)
        most += landmark;
    EXPECT_TRUE(CPageOutline::Parse(most).has_value());
    EXPECT_FALSE(CPageOutline::Parse(most + landmark).has_value());
    const std::optional<CPageOutline> none = CPageOutline::Parse("0\t600");
    ASSERT_TRUE(none.has_value());
    EXPECT_FALSE(none->IsEmpty());
    EXPECT_TRUE(CPageOutline().IsEmpty());
}

// A page may nest its landmarks as deep as it likes under names as long as it likes: each costs
// the outline its own size, not its parents' too.
TEST(PageOutline, AnyNestingCostsNoMoreThanItsText)
{
    const std::string tag(200, 'x');
    std::string text = "2000000\t600";
    for (std::size_t i = 0; i < CPageOutline::kMaxLandmarks; ++i)
        text += "\n" + std::to_string(static_cast<int>(i) - 1) + "\t" + tag + "\t\t" + std::to_string(i * 100) + "\t" +
                std::to_string(2000000 - i * 100);
    const std::optional<CPageOutline> deep = CPageOutline::Parse(text);
    ASSERT_TRUE(deep.has_value());
    // The innermost landmark across the line is the deepest, its counterpart in the same nesting.
    EXPECT_DOUBLE_EQ(CorrespondingTop(*deep, 1000050, *deep), 1000050);
}

class ScrollPairingTest : public testing::Test {
protected:
    void SetUp() override
    {
        korean.pageScroll.outline = kKorean;
        english.pageScroll.outline = kEnglish;
    }

    FakeHost host;
    FakeView& korean = host.Add(SiteEdition::Korean);
    FakeView& english = host.Add(SiteEdition::English);
    CScrollPairing pairing{host};
};

TEST_F(ScrollPairingTest, TheUsersScrollSendsTheOtherPageOfThePairAlong)
{
    EXPECT_EQ(pairing.OnUserScrolled(korean, 1800), ScrollOutcome::Followed);
    EXPECT_EQ(english.scrolls, std::vector<double>{1250});
    EXPECT_EQ(pairing.OnUserScrolled(english, 1100), ScrollOutcome::Followed);
    EXPECT_EQ(korean.scrolls, std::vector<double>{1700});
    // Where the program sent a page is not the user's: nothing goes back.
    pairing.OnScrolled(korean, 1700);
    EXPECT_EQ(english.scrolls.size(), 1u);

    FakeView& third = host.Add(SiteEdition::English);
    third.pageScroll.outline = kEnglish;
    EXPECT_EQ(pairing.OnUserScrolled(third, 1100), ScrollOutcome::NoPartner);
    english.pageScroll.outline = CPageOutline();  // a new page, not told yet
    EXPECT_EQ(pairing.OnUserScrolled(korean, 0), ScrollOutcome::NoPartner);
    EXPECT_EQ(english.scrolls.size(), 1u);
}

TEST_F(ScrollPairingTest, OffFollowsNothing)
{
    pairing.SetEnabled(false);
    EXPECT_EQ(pairing.OnUserScrolled(korean, 1800), ScrollOutcome::Off);
    pairing.OnOutlineChanged(english);
    EXPECT_TRUE(english.scrolls.empty());
    pairing.SetEnabled(true);
    EXPECT_EQ(pairing.OnUserScrolled(korean, 1800), ScrollOutcome::Followed);
}

// A page placed by following is placed again when the layout of either changes (images arriving,
// its tab shown for the first time), until its own user scrolls it.
TEST_F(ScrollPairingTest, AFollowedPageKeepsItsPlaceAsItsLayoutChanges)
{
    pairing.OnUserScrolled(korean, 1800);
    english.pageScroll.outline = Outline(5400, {{-1, "main", "", 0, 6000},
                                                {0, "h1", "title", 0, 60},
                                                {0, "section", "", 100, 900},
                                                {0, "section", "", 1300, 2100},
                                                {3, "h2", "", 1300, 40},
                                                {3, "p", "", 1350, 600}});
    pairing.OnOutlineChanged(english);
    EXPECT_EQ(english.scrolls, (std::vector<double>{1250, 1450}));
    // The text moved under the leader's view, which stays where it was: the follower moves.
    korean.pageScroll.outline = kKorean;
    pairing.OnOutlineChanged(korean);
    EXPECT_TRUE(korean.scrolls.empty());
    EXPECT_EQ(english.scrolls.size(), 3u);

    // Once the user scrolls the English page, it leads.
    pairing.OnUserScrolled(english, 1350);
    pairing.OnOutlineChanged(english);
    EXPECT_EQ(english.scrolls.size(), 3u);
    EXPECT_EQ(korean.scrolls, (std::vector<double>{1750, 1750}));
}

}  // namespace
