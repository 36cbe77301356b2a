/*
 * Builds addresses dense in edition texts from raw bytes and checks the address functions against
 * plain scans written here. DecodeAddress looks low byte values up in the token table, then among
 * the rare characters, and turns the rest into ASCII. Check finds the matches itself, rebuilds the
 * expected rewrite in both directions and compares it with the library's answer. Failures gather
 * in one stream, so a single address can report several. The token table, built once, is the only
 * state kept between calls.
 */
#include "AddressInvariants.h"

#include "pairing/SiteEdition.h"
#include "pairing/WideText.h"

#include <array>
#include <sstream>
#include <vector>

namespace AddressInvariants {

namespace {

// Stops at the first lower-case letter, so "/ab/" becomes "/Ab/": one letter away from a real
// segment.
std::wstring WithFirstLetterRaised(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') {
            c = static_cast<wchar_t>(c - L'a' + L'A');
            break;
        }
    return text;
}

const std::vector<std::wstring>& Tokens()
{
    // A token's index is the byte value that yields it: 0 to 5 Korean, 6 to 11 English, 12 to 15
    // the address pieces. Inserting one shifts the meaning of later bytes, and AddressPropertyTest
    // relies on 3 and 7.
    static const std::vector<std::wstring> tokens = [] {
        std::vector<std::wstring> t;
        for (SiteEdition e : {SiteEdition::Korean, SiteEdition::English}) {
            const std::wstring& segment = GetEditionSegment(e);
            t.push_back(segment);
            t.push_back(GetEditionRoot(e));
            t.push_back(GetStartPage(e));
            t.push_back(segment.substr(0, segment.size() - 1));  // without the final slash
            // Throws std::out_of_range on an empty text, so a segment must have at least one
            // character.
            t.push_back(segment.substr(1));
            t.push_back(WithFirstLetterRaised(segment));
        }
        t.push_back(L"https://");
        t.push_back(L"http://");
        t.push_back(L"?back=");
        t.push_back(L"/");
        return t;
    }();
    return tokens;
}

// These follow the 16 tokens, as bytes 16 to 27. Both tables together must stay within 32 entries,
// because DecodeAddress takes 0x20 and up as printable first.
constexpr std::array<wchar_t, 12> kRareCharacters = {L'\0',
                                                     L'\uD55C',
                                                     L'\uAE00',
                                                     L'\u00E9',
                                                     L'\uFFFF',
                                                     static_cast<wchar_t>(0x10FFFF),
                                                     static_cast<wchar_t>(0x7FFFFFFF),
                                                     L'\u212A' /* Kelvin sign, folds to k elsewhere */,
                                                     L'%',
                                                     L'#',
                                                     L'&',
                                                     L'='};

// Reference implementations: the plainest scans, written independently of the library.
std::vector<std::size_t> OccurrencesOf(const std::wstring& text, const std::wstring& needle)
{
    std::vector<std::size_t> at;
    // Adding to i rather than subtracting from text.size() avoids unsigned wrap when the needle is
    // longer than the text. An empty needle gives no matches.
    for (std::size_t i = 0; !needle.empty() && i + needle.size() <= text.size();) {
        if (text.compare(i, needle.size(), needle) == 0) {
            at.push_back(i);
            // Skips the whole match, so matches never overlap: "aa" in "aaa" is found at 0 only.
            i += needle.size();
        } else {
            ++i;
        }
    }
    return at;
}

// Leaves everything outside A-Z alone, whatever the locale, so é and the Kelvin sign equal only
// themselves.
wchar_t Lower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c + (L'a' - L'A')) : c; }

bool SameIgnoringAsciiCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

std::wstring SwapAsciiCase(std::wstring text)
{
    // The else matters: without it a letter just raised would be lowered again.
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return text;
}

}  // namespace

std::wstring DecodeAddress(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::wstring>& tokens = Tokens();
    std::wstring url;
    // Byte 16 gives NUL, 28 gives '<' (0x20 + 28) and 255 gives 'a' (0x20 + 65). Size 0 gives an
    // empty address without reading data.
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b >= 0x20 && b < 0x7F)
            url += static_cast<wchar_t>(b);
        else if (b < tokens.size())
            url += tokens[b];
        else if (b < tokens.size() + kRareCharacters.size())
            url += kRareCharacters[b - tokens.size()];
        else
            url += static_cast<wchar_t>(0x20 + (b % 0x5F));  // printable ASCII
    }
    return url;
}

std::string Check(const std::wstring& url)
{
    std::ostringstream broken;
    // A real copy, so a change made to the caller's string during the checks shows at the end.
    const std::wstring original = url;

    // Matches are listed left to right, so the first one being at 0 means the address begins with
    // the root; a root further in does not count.
    const auto startsAt = [](const std::vector<std::size_t>& at) { return !at.empty() && at.front() == 0; };
    const bool inEither = startsAt(OccurrencesOf(url, GetEditionRoot(SiteEdition::Korean))) ||
                          startsAt(OccurrencesOf(url, GetEditionRoot(SiteEdition::English)));
    // The message prints !inEither because, once the two differ, that is what the function
    // returned.
    if (IsEditionUrl(url) != inEither)
        broken << "IsEditionUrl is " << !inEither << " but the address " << (inEither ? "begins" : "does not begin")
               << " with a root; ";

    for (SiteEdition from : {SiteEdition::Korean, SiteEdition::English}) {
        const std::wstring& segment = GetEditionSegment(from);
        const std::wstring& other = GetEditionSegment(GetOtherEdition(from));
        const std::vector<std::size_t> at = OccurrencesOf(url, segment);
        const EditionMapping mapped = MapUrlToOtherEdition(url, from);
        const char* name = from == SiteEdition::Korean ? "Korean" : "English";

        if (mapped.count != at.size())
            broken << name << ": count " << mapped.count << ", expected " << at.size() << "; ";
        // The matches are disjoint parts of url, so the subtraction cannot wrap. With 30
        // characters and two matches of 7 replaced by 6, it gives 30 - 14 + 12 = 28.
        const std::size_t expectedLength = url.size() - segment.size() * at.size() + other.size() * at.size();
        if (mapped.url.size() != expectedLength)
            broken << name << ": length " << mapped.url.size() << ", expected " << expectedLength << "; ";

        // Walking the result against the input proves the replacements sit exactly where the
        // occurrences were, left to right, and that everything between them was copied unchanged.
        std::wstring rebuilt;
        // Index of the first input character not yet copied. It may reach url.size() when a match
        // ends the address; append then adds nothing.
        std::size_t copied = 0;
        for (const std::size_t start : at) {
            rebuilt.append(url, copied, start - copied).append(other);
            copied = start + segment.size();
        }
        rebuilt.append(url, copied, std::wstring::npos);
        if (mapped.url != rebuilt)
            broken << name << ": rewritten text differs from the reference; ";

        // No match must leave the same address, and any replacement must give a different one,
        // which needs the two segments to differ in more than case.
        if (IsSameUrl(url, mapped.url) != at.empty())
            broken << name << ": IsSameUrl is " << !at.empty() << " with " << at.size() << " replacements; ";
        if (inEither && !IsEditionUrl(mapped.url))
            broken << name << ": an address of the site was rewritten into one outside it; ";
    }

    const std::wstring swapped = SwapAsciiCase(url);
    if (!IsSameUrl(url, swapped) || !IsSameUrl(swapped, url))
        broken << "IsSameUrl rejects the address with A-Z case swapped; ";
    // Asked both ways round, since a comparison that runs over only one text's length could miss
    // the extra character in one order.
    const std::wstring longer = url + L"x";
    if (IsSameUrl(url, longer) || IsSameUrl(longer, url))
        broken << "IsSameUrl accepts texts of different length; ";
    // Mixes unchanged and swapped letters in one text: of 5 characters, the first 2 stay and the
    // last 3 are swapped.
    const std::wstring half = url.substr(0, url.size() / 2) + SwapAsciiCase(url.substr(url.size() / 2));
    if (IsSameUrl(url, half) != SameIgnoringAsciiCase(url, half))
        broken << "IsSameUrl differs from the reference comparison; ";
    if (!url.empty()) {
        std::wstring changed = url;
        // Picks the second Hangul character when the first is already there, so the texts really
        // differ.
        changed.back() = changed.back() == L'\uD55C' ? L'\uAE00' : L'\uD55C';
        if (IsSameUrl(url, changed) != SameIgnoringAsciiCase(url, changed))
            broken << "IsSameUrl folds a character other than A-Z; ";
    }

    const WideText::Replacement empty = WideText::ReplaceAll(url, L"", L"x");
    if (empty.count != 0 || empty.text != url)
        broken << "an empty pattern replaced something; ";

    if (url != original)
        broken << "the input address was changed; ";
    return broken.str();
}

}  // namespace AddressInvariants
