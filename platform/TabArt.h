#pragma once

#include <wx/aui/tabart.h>

#include <vector>

/// Colours of the document tabs: the strip behind them, borders, text, and the colours handed
/// out to the tabs in turn.
struct TabPalette {
    wxColour background;
    wxColour border;
    wxColour text;
    std::vector<wxColour> tabColours;
};

/// Three-dimensional document tabs in the notebook manner: a slanted leading edge, each tab a
/// colour of its own from the palette by its position, the active tab lit and joined to the
/// page below it, with its close button on it.
class CTabArt : public wxAuiGenericTabArt {
public:
    explicit CTabArt(TabPalette palette);

    wxAuiTabArt* Clone() override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                      int closeButtonState, int* xExtent) override;

    /// The colour of the tab at `position` within its group.
    wxColour TabColour(int position) const;

    /// The palette of the default look.
    static TabPalette DefaultPalette();

private:
    TabPalette m_palette;
};
