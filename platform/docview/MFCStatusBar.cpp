#include "docview/MFCStatusBar.h"

#include <wx/dc.h>

namespace {

// The toolkit draws a pane's text a pixel below the place that centres a line of the height it
// is given: given a line two pixels taller, the text's own line stands in the middle.
constexpr int kBelowTheMiddle = 2;

}  // namespace

CMFCStatusBar::CMFCStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
    : wxStatusBar(parent, id, style, name)
{
}

// A pixel of the bar's face above and below the line.
void CMFCStatusBar::FitHeightTo(const wxString& text) { SetMinHeight(GetTextExtent(text).y + 2); }

void CMFCStatusBar::DrawField(wxDC& dc, int i, int textHeight)
{
    const wxString text = GetStatusText(i);
    wxStatusBar::DrawField(dc, i, text.empty() ? textHeight : dc.GetTextExtent(text).y + kBelowTheMiddle);
}
