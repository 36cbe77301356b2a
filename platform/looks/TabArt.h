#pragma once

#include <wx/aui/tabart.h>

#include <vector>

/// The outline of a document tab.
enum class TabShape {
    Slanted,    ///< notebook tabs: a slanted leading edge, overlapping their neighbour
    Rectangle,  ///< flat boxes
    Rounded,    ///< boxes with rounded upper corners
    Trapezoid,  ///< both sides slanted, overlapping their neighbours
};

/// How the document tabs look: the strip behind them (a gradient from top to bottom), borders,
/// text, an accent line on the active tab (none when invalid), the colours handed out to the
/// tabs in turn, and the tabs' outline.
struct TabPalette {
    wxColour background;
    wxColour backgroundBottom;
    wxColour border;
    wxColour text;
    wxColour activeAccent;
    std::vector<wxColour> tabColours;
    TabShape shape = TabShape::Slanted;
};

/// Three-dimensional document tabs: each tab a colour of its own from the palette by its
/// position, the active tab lit and joined to the page below it, with its close button on it.
class CTabArt : public wxAuiGenericTabArt {
public:
    explicit CTabArt(TabPalette palette);

    wxAuiTabArt* Clone() override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect, int closeButtonState,
                 wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap, bool active,
                      int closeButtonState, int* xExtent) override;
    /// Tall enough for the tallest caption of `pages`, as well as for Latin letters.
    int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages, const wxSize& requiredBmpSize) override;

    /// The colour of the tab at `position` within its group.
    wxColour TabColour(int position) const;

    const TabPalette& GetPalette() const { return m_palette; }

private:
    TabPalette m_palette;
};
