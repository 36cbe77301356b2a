#include "pairing/SiteEdition.h"

#include "pairing/SiteHosts.h"
#include "pairing/WideText.h"

#include <utility>

namespace {

// The per-edition texts are built once; every caller gets a reference to the same string.
struct EditionTexts {
    std::wstring root;
    std::wstring startPage;
    std::wstring segment;
    std::wstring title;
};

EditionTexts MakeTexts(const wchar_t* host, const wchar_t* language, const wchar_t* title)
{
    const std::wstring segment = std::wstring(host) + L"/" + language + L"/";
    const std::wstring root = L"https://" + segment;
    return {root, root + L"game/", segment, title};
}

const EditionTexts& TextsOf(SiteEdition edition)
{
    static const EditionTexts korean = MakeTexts(KoreanSiteHost, L"ko", L"\uC624\uB974\uBC18\uD14C");
    static const EditionTexts english = MakeTexts(EnglishSiteHost, L"en", L"Orvante");
    return edition == SiteEdition::Korean ? korean : english;
}

}  // namespace

const std::wstring& GetEditionRoot(SiteEdition edition) { return TextsOf(edition).root; }
const std::wstring& GetStartPage(SiteEdition edition) { return TextsOf(edition).startPage; }
const std::wstring& GetEditionSegment(SiteEdition edition) { return TextsOf(edition).segment; }
const std::wstring& GetEditionTitle(SiteEdition edition) { return TextsOf(edition).title; }

const std::vector<std::string>& GetEditionLanguages(SiteEdition edition)
{
    static const std::vector<std::string> korean{"ko-KR", "ko"};
    static const std::vector<std::string> english{"en-US", "en"};
    return edition == SiteEdition::Korean ? korean : english;
}

SiteEdition GetOtherEdition(SiteEdition edition)
{
    return edition == SiteEdition::Korean ? SiteEdition::English : SiteEdition::Korean;
}

// Only an address that begins with an edition root is the site's: https, the edition's host
// exactly (no user part, no port) and a path under the edition's. An address of any other site
// may carry a root further on, in its query or fragment, and a page could otherwise send the
// other tab anywhere.
bool IsEditionUrl(const std::wstring& url)
{
    return WideText::StartsWith(url, GetEditionRoot(SiteEdition::Korean)) ||
           WideText::StartsWith(url, GetEditionRoot(SiteEdition::English));
}

EditionMapping MapUrlToOtherEdition(const std::wstring& url, SiteEdition from)
{
    WideText::Replacement replaced =
        WideText::ReplaceAll(url, GetEditionSegment(from), GetEditionSegment(GetOtherEdition(from)));
    return {std::move(replaced.text), replaced.count};
}

bool IsSameUrl(const std::wstring& a, const std::wstring& b) { return WideText::EqualsIgnoringAsciiCase(a, b); }
