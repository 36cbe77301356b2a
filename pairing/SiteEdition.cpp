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

SiteEdition GetOtherEdition(SiteEdition edition)
{
    return edition == SiteEdition::Korean ? SiteEdition::English : SiteEdition::Korean;
}

bool IsEditionUrl(const std::wstring& url)
{
    return WideText::Find(url, GetEditionRoot(SiteEdition::Korean)) >= 0 ||
           WideText::Find(url, GetEditionRoot(SiteEdition::English)) >= 0;
}

EditionMapping MapUrlToOtherEdition(const std::wstring& url, SiteEdition from)
{
    WideText::Replacement replaced =
        WideText::ReplaceAll(url, GetEditionSegment(from), GetEditionSegment(GetOtherEdition(from)));
    return {std::move(replaced.text), replaced.count};
}

bool IsSameUrl(const std::wstring& a, const std::wstring& b) { return WideText::EqualsIgnoringAsciiCase(a, b); }
