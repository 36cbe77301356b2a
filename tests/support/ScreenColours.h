#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <vector>

class wxImage;

// Colours as a screenshot shows them, and how far apart a reader sees them.

/// The colour of pixel `x`, `y` of `image`.
wxColour PixelAt(const wxImage& image, int x, int y);

/// The colour that most of `pixels` have; invalid when there are none.
wxColour MostCommonColour(const std::vector<wxColour>& pixels);
/// The colour that most pixels of `area` of `image` have: the face behind what is drawn there.
wxColour MostCommonColour(const wxImage& image, const wxRect& area);

/// Two colours the screen shows for one: no channel more than a shade apart. The looks' own
/// colours lie further apart than this.
bool SameColour(const wxColour& a, const wxColour& b);

/// WCAG 2's relative luminance.
double Luminance(const wxColour& colour);

/// WCAG 2's contrast ratio, from 1 (the same luminance) to 21 (black on white).
double Contrast(const wxColour& a, const wxColour& b);
