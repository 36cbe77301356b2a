/*
 * Measures how far two colours stand apart in luminance and picks a legible ink from that.
 */
#include "looks/Contrast.h"

#include <wx/gdicmn.h>

#include <algorithm>
#include <cmath>

double RelativeLuminance(const wxColour& colour)
{
    const auto linear = [](unsigned char value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double first = RelativeLuminance(a), second = RelativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

wxColour InkOn(const wxColour& face, const wxColour& preferred, double least)
{
    if (ContrastRatio(preferred, face) >= least)
        return preferred;
    // Black wins a tie; the better of the two reaches about 4.58:1 on any face.
    return ContrastRatio(*wxBLACK, face) >= ContrastRatio(*wxWHITE, face) ? *wxBLACK : *wxWHITE;
}
