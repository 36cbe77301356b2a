#pragma once

#include <wx/colour.h>

// How far apart a reader sees colours, as WCAG 2 measures it, and the ink each look draws in.

/// The least contrast of text against its face.
inline constexpr double kTextContrast = 4.5;
/// The least contrast of what a user has to find, such as the keyboard's place, against what
/// is around it.
inline constexpr double kMarkContrast = 3.0;

/// WCAG 2's relative luminance, from 0 (black) to 1 (white).
double RelativeLuminance(const wxColour& colour);

/// WCAG 2's contrast ratio of two colours, from 1 (the same luminance) to 21 (black on white).
double ContrastRatio(const wxColour& a, const wxColour& b);

/// `preferred` where it stands out at least `least`:1 from `face`; else black or white,
/// whichever stands out more.
wxColour InkOn(const wxColour& face, const wxColour& preferred, double least);
