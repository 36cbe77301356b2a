#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The edition of the game's web site that a view shows.
enum class SiteEdition { Korean, English };

/// "https://" + host + "/ko/" or "/en/": every address of the edition's site begins with it.
const std::wstring& GetEditionRoot(SiteEdition edition);
/// The edition's game page, the edition root followed by "game/".
const std::wstring& GetStartPage(SiteEdition edition);
/// The edition root without its scheme: what address rewriting replaces.
const std::wstring& GetEditionSegment(SiteEdition edition);
/// The document title of a view showing the edition: "오르반테" or "Orvante".
const std::wstring& GetEditionTitle(SiteEdition edition);

/// The languages the edition's readers read, as language tags, the most wanted first: a view of
/// the edition asks the site for its pages in them.
const std::vector<std::string>& GetEditionLanguages(SiteEdition edition);

SiteEdition GetOtherEdition(SiteEdition edition);

/// True when the address begins with either edition's root, compared case-sensitively.
bool IsEditionUrl(const std::wstring& url);

/// An address rewritten into the other edition, and how many segments were replaced.
struct EditionMapping {
    std::wstring url;
    std::size_t count = 0;
};

/// Replaces every occurrence of `from`'s edition segment by the other edition's segment.
EditionMapping MapUrlToOtherEdition(const std::wstring& url, SiteEdition from);

/// True when the two addresses are equal ignoring the case of the letters A-Z.
bool IsSameUrl(const std::wstring& a, const std::wstring& b);
