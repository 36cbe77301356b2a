#include "pairing/WideText.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace WideText {

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

namespace {

wchar_t FoldAsciiCase(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Start of every non-overlapping occurrence of a non-empty `needle`, left to right.
// Horspool's scan: the character under the needle's last position tells how far the needle can
// move without missing a match, so most characters of an address are never looked at. Characters
// share a slot of the skip table by their low byte; later needle positions overwrite a shared
// slot with smaller shifts, and the smallest is always safe.
std::vector<std::size_t> FindAll(const std::wstring& text, const std::wstring& needle)
{
    std::vector<std::size_t> starts;
    const std::size_t length = needle.size();
    if (text.size() < length)
        return starts;

    std::array<std::size_t, 256> shift;
    shift.fill(length);
    for (std::size_t j = 0; j + 1 < length; ++j)
        shift[static_cast<unsigned char>(needle[j])] = length - 1 - j;

    const wchar_t lastChar = needle[length - 1];
    const auto headEnd = needle.end() - 1;
    const std::size_t lastStart = text.size() - length;
    for (std::size_t at = 0; at <= lastStart;) {
        const wchar_t c = text[at + length - 1];
        if (c == lastChar && std::equal(needle.begin(), headEnd, text.begin() + static_cast<std::ptrdiff_t>(at))) {
            starts.push_back(at);
            at += length;
        } else {
            at += shift[static_cast<unsigned char>(c)];
        }
    }
    return starts;
}

}  // namespace

Replacement ReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    if (from.empty())
        return {text, 0};
    const std::vector<std::size_t> starts = FindAll(text, from);
    if (starts.empty())
        return {text, 0};

    // Knowing every occurrence first lets the result be sized once and filled in one pass;
    // the inserted text is never searched.
    std::wstring result(text.size() - from.size() * starts.size() + to.size() * starts.size(), L'\0');
    wchar_t* out = result.data();
    std::size_t copied = 0;
    for (const std::size_t at : starts) {
        out = std::copy(text.data() + copied, text.data() + at, out);
        out = std::copy(to.begin(), to.end(), out);
        copied = at + from.size();
    }
    std::copy(text.data() + copied, text.data() + text.size(), out);
    return {std::move(result), starts.size()};
}

bool EqualsIgnoringAsciiCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i]))
            return false;
    return true;
}

}  // namespace WideText
