/*
 * Measures and paints the tabs of a wxAUI tab strip. GetTabSize serves the layout, and DrawTab
 * calls it again before painting, so both work from the same measurements. DrawTab then hands back
 * the rectangles of the tab and of its close button. A tab's fill comes from TabColour by its
 * index in the strip, so it changes when the tab moves. The palette is set at construction, and
 * the two caption fonts are the base class's.
 */
#include "platform/TabArt.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/settings.h>

#include <utility>

namespace {

constexpr int kPadding = 8;
constexpr int kCloseSize = 12;

// Width of the slanted leading edge, in proportion to the tab's height.
int SlantOf(int height) { return height / 2; }

// ChangeLightness keeps a colour at 100 and turns it white at 200, so a percent of 25 moves it a
// quarter of the way to white.
wxColour Lighter(const wxColour& colour, int percent) { return colour.ChangeLightness(100 + percent); }

int PositionOf(wxWindow* tabs, const wxAuiNotebookPage& page)
{
    // A window of another class gives 0; a page the control does not hold gives -1, which
    // TabColour accepts.
    auto* control = dynamic_cast<wxAuiTabCtrl*>(tabs);
    return control != nullptr ? control->GetIdxFromWindow(page.window) : 0;
}

void DrawCloseButton(wxDC& dc, const wxRect& box, const wxColour& colour, int state)
{
    if (state == wxAUI_BUTTON_STATE_HOVER || state == wxAUI_BUTTON_STATE_PRESSED) {
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(Lighter(colour, 60)));
        dc.DrawRectangle(box);
    }
    dc.SetPen(wxPen(colour, 2));
    const wxRect cross = wxRect(box).Deflate(3);
    // DrawLine leaves out its end point, hence the extra pixel that takes the strokes to the
    // corners.
    dc.DrawLine(cross.GetTopLeft(), cross.GetBottomRight() + wxPoint(1, 1));
    dc.DrawLine(cross.GetTopRight() + wxPoint(1, 0), cross.GetBottomLeft() + wxPoint(0, 1));
}

}  // namespace

CTabArt::CTabArt(TabPalette palette) : m_palette(std::move(palette)) {}

wxAuiTabArt* CTabArt::Clone() { return new CTabArt(*this); }

TabPalette CTabArt::DefaultPalette()
{
    // The system colours are read at this moment; a later theme change does not reach a palette
    // already built.
    return {wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE), wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW),
            wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT),
            {{148, 175, 230}, {255, 219, 117}, {189, 205, 159}, {240, 158, 159}, {186, 166, 225}, {154, 191, 180},
             {247, 182, 131}, {216, 171, 192}}};
}

wxColour CTabArt::TabColour(int position) const
{
    // An empty list would make the remainder below divide by zero.
    if (m_palette.tabColours.empty())
        return m_palette.background;
    // A remainder in C++ takes the sign of the position, so count is added before the second one:
    // with eight colours, position 10 gives 2 and -1 gives 7.
    const auto count = static_cast<int>(m_palette.tabColours.size());
    return m_palette.tabColours[static_cast<std::size_t>(((position % count) + count) % count)];
}

void CTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(m_palette.background));
    dc.DrawRectangle(rect);
    dc.SetPen(wxPen(m_palette.border));
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
}

wxSize CTabArt::GetTabSize(wxDC& dc, wxWindow*, const wxString& caption, const wxBitmapBundle&, bool active,
                           int closeButtonState, int* xExtent)
{
    dc.SetFont(active ? m_selectedFont : m_normalFont);
    wxCoord width = 0, height = 0;
    // An empty caption is measured as "Xj", so that its tab is as high as the others.
    dc.GetTextExtent(caption.empty() ? wxString("Xj") : caption, &width, &height);
    // A caption 50 wide and 16 high gives a height of 16 + 8 + 4 = 28, a slant of 14 and a width
    // of 50 + 16 + 14 = 80, or 96 with a close button. The next tab then starts 96 - 7 = 89
    // further on.
    const int tabHeight = height + 2 * kPadding / 2 + 4;
    int tabWidth = width + 2 * kPadding + SlantOf(tabHeight);
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        tabWidth += kCloseSize + kPadding / 2;
    // Neighbouring tabs overlap by the slant, as notebook tabs do.
    *xExtent = tabWidth - SlantOf(tabHeight) / 2;
    return {tabWidth, tabHeight};
}

void CTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                      int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    const wxSize size = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    // Tabs stand on the foot of the strip; spare height stays above them.
    const wxRect tab(inRect.x, inRect.y + inRect.height - size.y, size.x, size.y);
    const int slant = SlantOf(tab.height);
    const wxColour colour = page.active ? Lighter(TabColour(PositionOf(wnd, page)), 25) : TabColour(PositionOf(wnd, page));

    const wxPoint outline[] = {{tab.x, tab.GetBottom() + 1},
                               {tab.x + slant, tab.y + 2},
                               {tab.x + slant + 3, tab.y},
                               {tab.GetRight() - 2, tab.y},
                               {tab.GetRight(), tab.y + 2},
                               {tab.GetRight(), tab.GetBottom() + 1}};
    dc.SetPen(wxPen(m_palette.border));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(WXSIZEOF(outline), outline);
    // The lit upper half gives the tab its depth.
    dc.SetPen(wxPen(Lighter(colour, 35)));
    dc.DrawLine(tab.x + slant + 3, tab.y + 1, tab.GetRight() - 1, tab.y + 1);
    if (page.active) {
        // The active tab opens onto its page: no line along its foot.
        dc.SetPen(wxPen(colour));
        dc.DrawLine(tab.x + 1, tab.GetBottom(), tab.GetRight(), tab.GetBottom());
    }

    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    dc.SetTextForeground(m_palette.text);
    const int textX = tab.x + slant + kPadding / 2;
    dc.DrawText(page.caption, textX, tab.y + (tab.height - dc.GetCharHeight()) / 2);

    *outButtonRect = wxRect();
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN) {
        // The box and its margin take 12 + 4 = 16 from the right edge, the same amount GetTabSize
        // added, so the button stays clear of the caption.
        const wxRect box(tab.GetRight() - kPadding / 2 - kCloseSize, tab.y + (tab.height - kCloseSize) / 2, kCloseSize,
                         kCloseSize);
        DrawCloseButton(dc, box, m_palette.text, closeButtonState);
        *outButtonRect = box;
    }
    *outTabRect = tab;
}
