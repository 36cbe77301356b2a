/*
 * Checks the edition address functions against texts assembled from the two configured hosts, so
 * the expectations follow a change of host. Fixed facts about roots, start pages, segments and
 * titles come first. Two tables then each feed a parameterized test: a row arrives through
 * GetParam(), goes through the function under test, and the result is compared with the row's own
 * expectation. The last test pins the comparison that the rewrite test also relies on.
 */
#include "pairing/SiteEdition.h"
#include "pairing/SiteHosts.h"

#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kKoreanHost = KoreanSiteHost;
const std::wstring kEnglishHost = EnglishSiteHost;

TEST(SiteEdition, TextsFollowTheHostSettings)
{
    EXPECT_EQ(GetEditionRoot(SiteEdition::Korean), L"https://" + kKoreanHost + L"/ko/");
    EXPECT_EQ(GetEditionRoot(SiteEdition::English), L"https://" + kEnglishHost + L"/en/");
    EXPECT_EQ(GetStartPage(SiteEdition::Korean), L"https://" + kKoreanHost + L"/ko/game/");
    EXPECT_EQ(GetStartPage(SiteEdition::English), L"https://" + kEnglishHost + L"/en/game/");
    // The segment is the root without its scheme but with both slashes around the language.
    EXPECT_EQ(GetEditionSegment(SiteEdition::Korean), kKoreanHost + L"/ko/");
    EXPECT_EQ(GetEditionSegment(SiteEdition::English), kEnglishHost + L"/en/");
    EXPECT_EQ(GetEditionTitle(SiteEdition::Korean), L"\uC624\uB974\uBC18\uD14C");  // 오르반테
    EXPECT_EQ(GetEditionTitle(SiteEdition::English), L"Orvante");
}

TEST(SiteEdition, StartPageLiesInsideItsOwnRoot)
{
    for (SiteEdition e : {SiteEdition::Korean, SiteEdition::English}) {
        // rfind with position 0 can match only at the very start and otherwise yields npos, so
        // equality with 0 is a prefix test.
        EXPECT_EQ(GetStartPage(e).rfind(GetEditionRoot(e), 0), 0u);
        EXPECT_EQ(GetEditionRoot(e), L"https://" + GetEditionSegment(e));
    }
}

TEST(SiteEdition, OtherEditionSwaps)
{
    EXPECT_EQ(GetOtherEdition(SiteEdition::Korean), SiteEdition::English);
    EXPECT_EQ(GetOtherEdition(SiteEdition::English), SiteEdition::Korean);
}

// googletest finds PrintTo by argument-dependent lookup and shows a row by its name; without it a
// failure would dump the bytes of the struct.
struct UrlCase {
    const char* name;
    friend void PrintTo(const UrlCase& row, std::ostream* os) { *os << row.name; }
    std::wstring url;
    bool isEdition;
};

class IsEditionUrlCases : public testing::TestWithParam<UrlCase> {};

TEST_P(IsEditionUrlCases, TakesOnlyAddressesThatBeginWithARootCaseSensitively)
{
    EXPECT_EQ(IsEditionUrl(GetParam().url), GetParam().isEdition);
}

// In HostAsPrefixOfOtherHost a dot follows the host where the root has a slash, so the prefix
// breaks there. KoreanLanguageOnEnglishHost computes its expectation, because with one shared host
// that address does begin with the Korean root.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsEditionUrlCases,
    testing::Values(
        UrlCase{"KoreanStartPage", GetStartPage(SiteEdition::Korean), true},
        UrlCase{"EnglishStartPage", GetStartPage(SiteEdition::English), true},
        UrlCase{"KoreanRootAlone", GetEditionRoot(SiteEdition::Korean), true},
        UrlCase{"EnglishRootAlone", GetEditionRoot(SiteEdition::English), true},
        UrlCase{"KoreanRootWithoutFinalSlash", L"https://" + kKoreanHost + L"/ko", false},
        UrlCase{"EnglishRootWithoutFinalSlash", L"https://" + kEnglishHost + L"/en", false},
        UrlCase{"PlainHttpScheme", L"http://" + kKoreanHost + L"/ko/game/", false},
        UrlCase{"UpperCaseScheme", L"HTTPS://" + kEnglishHost + L"/en/game/", false},
        UrlCase{"UpperCaseLanguage", L"https://" + kKoreanHost + L"/KO/game/", false},
        UrlCase{"KoreanPageWithQuery", GetEditionRoot(SiteEdition::Korean) + L"search/?q=1#top", true},
        // Another site that carries a root after its own address is not the site.
        UrlCase{"RootInQueryOfOtherSite", L"https://search.example/?q=https://" + kEnglishHost + L"/en/news", false},
        UrlCase{"RootInPlainHttpQuery", L"http://other.example:8080/q?" + GetStartPage(SiteEdition::Korean), false},
        UrlCase{"RootAfterFragmentOfOtherSite", L"https://other.example/#" + GetStartPage(SiteEdition::English), false},
        UrlCase{"UserPartBeforeHost", L"https://user@" + kKoreanHost + L"/ko/game/", false},
        UrlCase{"PortAfterHost", L"https://" + kKoreanHost + L":8443/ko/game/", false},
        UrlCase{"HostAsPrefixOfOtherHost", L"https://" + kKoreanHost + L".other.example/ko/game/", false},
        UrlCase{"LeadingSpace", L" " + GetStartPage(SiteEdition::Korean), false},
        UrlCase{"KoreanLanguageOnEnglishHost", L"https://" + kEnglishHost + L"/ko/x", kEnglishHost == kKoreanHost},
        UrlCase{"OtherSite", L"https://example.org/ko/game/", false}, UrlCase{"Empty", L"", false}),
    CaseName());

// The count is the number of segments replaced; a count of 0 goes with an expected text equal to
// url.
struct MapCase {
    const char* name;
    friend void PrintTo(const MapCase& row, std::ostream* os) { *os << row.name; }
    std::wstring url;
    SiteEdition from;
    std::wstring expected;
    std::size_t count;
};

class MapUrlCases : public testing::TestWithParam<MapCase> {};

TEST_P(MapUrlCases, ReplacesEverySegmentOfTheSourceEdition)
{
    const MapCase& c = GetParam();
    // Copied before the call, so that the later comparison with c.url would reveal a change to the
    // argument.
    const std::wstring original = c.url;
    const EditionMapping m = MapUrlToOtherEdition(c.url, c.from);
    EXPECT_EQ(m.url, c.expected);
    EXPECT_EQ(m.count, c.count);
    EXPECT_EQ(c.url, original);
    // A rewrite that replaced something always differs, ignoring case, from its source.
    EXPECT_EQ(IsSameUrl(c.url, m.url), m.count == 0);
}

const std::wstring kKoSeg = kKoreanHost + L"/ko/";
const std::wstring kEnSeg = kEnglishHost + L"/en/";

// SegmentInPathAndQuery holds the Korean segment twice, once in the address proper and once inside
// the back parameter; both become English, hence 2. The ftp row shows that the rewrite, unlike
// IsEditionUrl, does not ask for an https root. /KO/ stays as it is, since segments match
// case-sensitively.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapUrlCases,
    testing::Values(MapCase{"KoreanStartPage", GetStartPage(SiteEdition::Korean), SiteEdition::Korean,
                            GetStartPage(SiteEdition::English), 1},
                    MapCase{"EnglishStartPage", GetStartPage(SiteEdition::English), SiteEdition::English,
                            GetStartPage(SiteEdition::Korean), 1},
                    MapCase{"SegmentInPathAndQuery", L"https://" + kKoSeg + L"news?back=https://" + kKoSeg + L"game/",
                            SiteEdition::Korean, L"https://" + kEnSeg + L"news?back=https://" + kEnSeg + L"game/", 2},
                    MapCase{"EnglishAddressFromKorean", GetStartPage(SiteEdition::English), SiteEdition::Korean,
                            GetStartPage(SiteEdition::English), 0},
                    MapCase{"SegmentInOtherCase", L"https://" + kKoreanHost + L"/KO/game/", SiteEdition::Korean,
                            L"https://" + kKoreanHost + L"/KO/game/", 0},
                    MapCase{"AnySchemeAndPosition", L"ftp://" + kEnSeg + L"x", SiteEdition::English,
                            L"ftp://" + kKoSeg + L"x", 1},
                    MapCase{"Empty", L"", SiteEdition::Korean, L"", 0}),
    CaseName());

// The last pair has equal length and differs only in the language letters, which is all that
// separates an address from its rewrite when both editions share a host.
TEST(IsSameUrl, IgnoresCaseButNotLength)
{
    EXPECT_TRUE(IsSameUrl(L"ABC", L"abc"));
    EXPECT_FALSE(IsSameUrl(L"abc", L"abcd"));
    EXPECT_FALSE(IsSameUrl(L"https://x/ko/", L"https://x/en/"));
}

}  // namespace
