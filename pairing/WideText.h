#pragma once

#include <cstddef>
#include <string>

// Text operations on wide strings, comparing characters exactly as stored:
// nothing is decoded, normalised or parsed.
namespace WideText {

/// True when `text` begins with `prefix` (case-sensitive). An empty prefix never does.
bool StartsWith(const std::wstring& text, const std::wstring& prefix);

/// Result of ReplaceAll: the new text and how many occurrences were replaced.
struct Replacement {
    std::wstring text;
    std::size_t count = 0;
};

/// Replaces every non-overlapping occurrence of `from`, taken left to right, by `to`.
/// Inserted text is never searched again. Runs in time linear in the length of the result.
Replacement ReplaceAll(const std::wstring& text, const std::wstring& from, const std::wstring& to);

/// True when both texts have the same length and equal characters after folding A-Z to a-z only.
bool EqualsIgnoringAsciiCase(const std::wstring& a, const std::wstring& b);

}  // namespace WideText
