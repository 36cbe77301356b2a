#pragma once

#include "pairing/PageOutline.h"

#include <optional>
#include <string>
#include <string_view>

// What CorrespondingTop must keep for any outlines a page's script could send and any top, for
// the libFuzzer target and the seed corpus's check in the suite.
namespace OutlineInvariants {

/// An outline, a top and the other page's outline; each absent where its text is not one.
struct Input {
    std::optional<CPageOutline> from;
    std::optional<double> top;
    std::optional<CPageOutline> to;
};

/// Reads fuzzer bytes as an outline's text, a top and the other outline's text, apart by blank
/// lines, which no outline holds.
Input Decode(std::string_view bytes);

/// Checks the top found for a whole input: finite, on the other page, and either end of one page
/// that end of the other. Returns an empty string, or what was broken.
std::string Check(const Input& input);

}  // namespace OutlineInvariants
