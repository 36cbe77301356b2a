/*
 * Reads pixels from an image and compares colours, by channel for sameness and by luminance for
 * legibility.
 */
#include "ScreenColours.h"

#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

bool SameColour(const wxColour& a, const wxColour& b)
{
    constexpr int kShade = 2;
    return std::abs(a.Red() - b.Red()) <= kShade && std::abs(a.Green() - b.Green()) <= kShade &&
           std::abs(a.Blue() - b.Blue()) <= kShade;
}

double Luminance(const wxColour& colour)
{
    const auto linear = [](unsigned char value) {
        const double s = value / 255.0;
        // Undoes the sRGB curve: values up to 10 (10/255 = 0.0392) take the straight part, 11 and
        // up the power.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

double Contrast(const wxColour& a, const wxColour& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter; white on black gives 1.05
    // / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
