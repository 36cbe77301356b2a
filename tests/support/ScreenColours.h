#pragma once

#include <wx/colour.h>

class wxImage;

// Colours as a screenshot shows them, and how far apart a reader sees them.

/// The colour of pixel `x`, `y` of `image`.
wxColour PixelAt(const wxImage& image, int x, int y);

/// Two colours the screen shows for one: no channel more than a shade apart. The looks' own
/// colours lie further apart than this.
bool SameColour(const wxColour& a, const wxColour& b);

/// WCAG 2's relative luminance.
double Luminance(const wxColour& colour);

/// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black on white).
double Contrast(const wxColour& a, const wxColour& b);
