/*
 * Outlines a rectangle in an ink that shows on its face, leaving the inside untouched.
 */
#include "looks/FocusMark.h"

#include "looks/Contrast.h"

#include <wx/dc.h>

void DrawFocusMark(wxDC& dc, const wxRect& rect, const wxColour& face, const wxColour& text)
{
    dc.SetPen(wxPen(InkOn(face, text, kMarkContrast)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}
