/*
 * Takes colours from a screenshot and compares them. The pixels of a rectangle are gathered and
 * counted to find the prevailing colour; two colours are then compared channel by channel or by
 * the ratio of their luminances. Nothing is kept between calls.
 */
#include "ScreenColours.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

wxColour MostCommonColour(const std::vector<wxColour>& pixels)
{
    std::map<wxUint32, int> counts;
    for (const wxColour& pixel : pixels)
        ++counts[pixel.GetRGB()];
    // Among equal counts the lowest packed RGB value wins: the map is ordered by it and
    // max_element keeps the first.
    const auto mode = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    wxColour colour;
    if (mode != counts.end())
        colour.SetRGB(mode->first);
    return colour;
}

wxColour MostCommonColour(const wxImage& image, const wxRect& area)
{
    std::vector<wxColour> pixels;
    // GetBottom() and GetRight() are inclusive: y=10 with height 5 covers rows 10 to 14.
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            pixels.push_back(PixelAt(image, x, y));
    return MostCommonColour(pixels);
}

bool SameColour(const wxColour& a, const wxColour& b)
{
    constexpr int kShade = 2;
    // Not transitive: reds 10 and 12 match, 12 and 14 match, 10 and 14 do not.
    return std::abs(a.Red() - b.Red()) <= kShade && std::abs(a.Green() - b.Green()) <= kShade &&
           std::abs(a.Blue() - b.Blue()) <= kShade;
}

double Luminance(const wxColour& colour)
{
    const auto linear = [](unsigned char value) {
        const double s = value / 255.0;
        // Channel values up to 10 (10/255 = 0.0392) take the linear branch.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
