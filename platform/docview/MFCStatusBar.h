#pragma once

#include <wx/statusbr.h>

/// A status bar whose panes' texts stand in the middle of the bar. The toolkit centres a text by
/// its font's Latin letters; a line of Hangul, from a taller font, would sit low, its last
/// strokes on the bar's bottom edge, the more so the larger the desktop's text.
class CMFCStatusBar : public wxStatusBar {
public:
    CMFCStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name);

    /// Makes the bar tall enough for a line of `text` between its borders.
    void FitHeightTo(const wxString& text);

protected:
    void DrawField(wxDC& dc, int i, int textHeight) override;
};
