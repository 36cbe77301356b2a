/*
 * Checks three wide-string helpers: an exact prefix test, a replace-all that also counts, and an
 * equality that folds only ASCII letters. Each has a table whose rows run through one
 * parameterized test. The replacement gets a second check, in which random short texts go through
 * both the helper and a plain scan written here, and the two must agree in text and count. The
 * table covers the empty search text, which the plain scan cannot take.
 */
#include "pairing/WideText.h"

#include "CaseName.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct PrefixCase {
    const char* name;
    friend void PrintTo(const PrefixCase& row, std::ostream* os) { *os << row.name; }
    std::wstring text;
    std::wstring prefix;
    bool expected;
};

class WideTextStartsWith : public testing::TestWithParam<PrefixCase> {};

TEST_P(WideTextStartsWith, ComparesTheBeginningExactly)
{
    EXPECT_EQ(WideText::StartsWith(GetParam().text, GetParam().prefix), GetParam().expected);
}

// EmptyPrefix expects false, unlike the usual convention that every text begins with the empty
// one, so callers cannot count on an empty prefix to match.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideTextStartsWith,
    testing::Values(PrefixCase{"AtStart", L"abcabc", L"abc", true}, PrefixCase{"Whole", L"abc", L"abc", true},
                    PrefixCase{"InMiddleOnly", L"xxabc", L"abc", false}, PrefixCase{"Absent", L"abd", L"abc", false},
                    PrefixCase{"CaseSensitive", L"ABC", L"abc", false}, PrefixCase{"EmptyText", L"", L"abc", false},
                    PrefixCase{"EmptyPrefix", L"abc", L"", false}, PrefixCase{"LongerThanText", L"ab", L"abc", false},
                    PrefixCase{"NonAscii", L"\uC624\uB974\uBC18", L"\uC624\uB974", true}),
    CaseName());

// The four texts share one type, so a row with two of them swapped still compiles.
struct ReplaceCase {
    const char* name;
    friend void PrintTo(const ReplaceCase& row, std::ostream* os) { *os << row.name; }
    std::wstring text, from, to, expected;
    std::size_t count;
};

class WideTextReplaceAll : public testing::TestWithParam<ReplaceCase> {};

TEST_P(WideTextReplaceAll, ReplacesLeftToRightWithoutOverlapOrRescan)
{
    const ReplaceCase& c = GetParam();
    const WideText::Replacement r = WideText::ReplaceAll(c.text, c.from, c.to);
    EXPECT_EQ(r.text, c.expected);
    EXPECT_EQ(r.count, c.count);
    // The length must account for each replacement: a-a-a with a turned into bb gives 5 + 3 * 2 -
    // 3 * 1 = 8. Adding first keeps the unsigned value from passing below zero.
    EXPECT_EQ(r.text.size(), c.text.size() + r.count * c.to.size() - r.count * c.from.size());
}

// OverlapTakesLeftmost matches at 0, resumes at 2 and copies the last a, giving ba.
INSTANTIATE_TEST_SUITE_P(Cases, WideTextReplaceAll,
                         testing::Values(ReplaceCase{"None", L"abc", L"x", L"y", L"abc", 0},
                                         ReplaceCase{"EmptyFromReplacesNothing", L"abc", L"", L"y", L"abc", 0},
                                         ReplaceCase{"EmptyText", L"", L"a", L"b", L"", 0},
                                         ReplaceCase{"Whole", L"ab", L"ab", L"xyz", L"xyz", 1},
                                         ReplaceCase{"Several", L"a-a-a", L"a", L"bb", L"bb-bb-bb", 3},
                                         ReplaceCase{"OverlapTakesLeftmost", L"aaa", L"aa", L"b", L"ba", 1},
                                         ReplaceCase{"InsertedTextNotRescanned", L"ab", L"a", L"aa", L"aab", 1},
                                         ReplaceCase{"ReplacementCompletesNoLaterMatch", L"aab", L"ab", L"a", L"aa", 1},
                                         ReplaceCase{"Shrinks", L"xaaay", L"aaa", L"", L"xy", 1},
                                         ReplaceCase{"CaseSensitive", L"ABab", L"ab", L"c", L"ABc", 1}),
                         CaseName());

// A plain TEST runs under the bare suite name, while the table rows run under
// Cases/WideTextReplaceAll, so a filter for one does not select the other.
TEST(WideTextReplaceAll, LeavesTheInputUnchanged)
{
    const std::wstring text = L"a/ko/b/ko/";
    const WideText::Replacement r = WideText::ReplaceAll(text, L"/ko/", L"/en/");
    EXPECT_EQ(text, L"a/ko/b/ko/");
    EXPECT_EQ(r.text, L"a/en/b/en/");
}

// A plain reference: rescans from the position after each occurrence.
WideText::Replacement NaiveReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    WideText::Replacement r;
    // The loop header has no step because each branch moves the position itself. The search text
    // must not be empty: it would match without advancing, and the loop would never end.
    for (std::size_t at = 0; at < text.size();) {
        // compare cuts its range at the end of text, so a tail shorter than the search text simply
        // differs.
        if (text.compare(at, from.size(), from) == 0) {
            r.text += to;
            at += from.size();
            ++r.count;
        } else {
            r.text += text[at++];
        }
    }
    return r;
}

TEST(WideTextReplaceAll, AgreesWithAPlainScanOnRandomTexts)
{
    // 'a' and U+0161, 'b' and U+0162 share their low byte, which the fast scan uses to skip.
    const std::wstring alphabet = L"ab\u0161\u0162/";
    // The fixed seed and the plain % draws give the same texts on each run, so the round number in
    // a failure is enough to find the case again.
    std::mt19937 random(20261221);
    auto pick = [&](std::size_t length) {
        std::wstring s;
        for (std::size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 20000; ++round) {
        const std::wstring text = pick(random() % 40);
        // One to four characters, never none, as the plain scan requires; with an alphabet of
        // five, such short texts turn up often enough to be replaced.
        const std::wstring from = pick(1 + random() % 4);
        const std::wstring to = pick(random() % 5);
        const WideText::Replacement expected = NaiveReplaceAll(text, from, to);
        const WideText::Replacement actual = WideText::ReplaceAll(text, from, to);
        ASSERT_EQ(actual.text, expected.text) << "round " << round;
        ASSERT_EQ(actual.count, expected.count) << "round " << round;
    }
}

struct EqualsCase {
    const char* name;
    friend void PrintTo(const EqualsCase& row, std::ostream* os) { *os << row.name; }
    std::wstring a, b;
    bool equal;
};

class WideTextEqualsIgnoringAsciiCase : public testing::TestWithParam<EqualsCase> {};

TEST_P(WideTextEqualsIgnoringAsciiCase, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(WideText::EqualsIgnoringAsciiCase(GetParam().a, GetParam().b), GetParam().equal);
    // The swapped order would expose a comparison that folds only one of its arguments.
    EXPECT_EQ(WideText::EqualsIgnoringAsciiCase(GetParam().b, GetParam().a), GetParam().equal);
}

// '@' and '`' are 0x20 apart, just as 'A' and 'a' are, and so are '[' and '{'; a fold that set
// that bit on every character would call the last pair equal.
INSTANTIATE_TEST_SUITE_P(Cases, WideTextEqualsIgnoringAsciiCase,
                         testing::Values(EqualsCase{"SameCase", L"abc", L"abc", true},
                                         EqualsCase{"OtherCase", L"ABC", L"abc", true},
                                         EqualsCase{"Mixed", L"HtTpS://X/", L"https://x/", true},
                                         EqualsCase{"LongerIsDifferent", L"abc", L"abcd", false},
                                         EqualsCase{"BothEmpty", L"", L"", true},
                                         EqualsCase{"DifferentLetter", L"abc", L"abd", false},
                                         // U+00C4 and U+00E4 are upper and lower case, but only A-Z are folded.
                                         EqualsCase{"NonAsciiNotFolded", L"\u00C4", L"\u00E4", false},
                                         // '@' and '`' sit next to 'A' and 'a'; a sloppy range check folds them.
                                         EqualsCase{"NeighboursOfLettersNotFolded", L"@[", L"`{", false}),
                         CaseName());

}  // namespace
