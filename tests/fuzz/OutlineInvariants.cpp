/*
 * Splits text into two outlines with a scroll position between them, then tests the position
 * CorrespondingTop gives for the other page. Decode leaves absent whatever does not parse, and
 * Check passes over incomplete input.
 */
#include "OutlineInvariants.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace OutlineInvariants {

Input Decode(std::string_view bytes)
{
    const std::size_t first = bytes.find("\n\n");
    Input input;
    input.from = CPageOutline::Parse(bytes.substr(0, first));
    // Without the test, npos + 2 would wrap to 1 and the search would start again near the
    // beginning.
    const std::size_t second = first == std::string_view::npos ? first : bytes.find("\n\n", first + 2);
    if (second == std::string_view::npos)
        return input;
    const std::string_view top = bytes.substr(first + 2, second - first - 2);
    double value = 0;
    const auto [end, error] = std::from_chars(top.data(), top.data() + top.size(), value);
    // A page's scroll position is always a number.
    if (error == std::errc() && end == top.data() + top.size() && std::isfinite(value))
        input.top = value;
    input.to = CPageOutline::Parse(bytes.substr(second + 2));
    return input;
}

std::string Check(const Input& input)
{
    if (!input.from || !input.top || !input.to)
        return {};
    const double top = *input.top;
    const double found = CorrespondingTop(*input.from, top, *input.to);
    const double last = std::max(input.to->MaxTop(), 0.0);
    std::ostringstream broken;
    // Written as a negation so that NaN, which fails both comparisons, is reported too.
    if (!(found >= 0 && found <= last))
        broken << "top " << found << " for " << top << " is not between 0 and " << last << "; ";
    if (top <= 0 && found != 0)
        broken << "the top of the page goes to " << found << "; ";
    // A page with no scroll range has its top and bottom at 0, where the previous rule already
    // demands 0.
    if (input.from->MaxTop() > 0 && top >= input.from->MaxTop() && found != last)
        broken << "the bottom of the page goes to " << found << ", not " << last << "; ";
    return broken.str();
}

}  // namespace OutlineInvariants
