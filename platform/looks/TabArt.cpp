#include "looks/TabArt.h"

#include "looks/Contrast.h"
#include "looks/FocusMark.h"

#include <wx/aui/auibook.h>
#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int kPadding = 8;
constexpr int kCloseSize = 12;
// The strip's rows above its tallest tab.
constexpr int kStripMargin = 2;

// Width of a slanted edge, in proportion to the tab's height; upright shapes have none.
int SlantOf(TabShape shape, int height)
{
    // Whole-number division: a tab 27 high slants by 13.
    return shape == TabShape::Slanted || shape == TabShape::Trapezoid ? height / 2 : 0;
}

// The tab's outline, closed along its foot.
std::vector<wxPoint> Outline(TabShape shape, const wxRect& tab, int slant)
{
    // GetBottom is the last row inside the tab, so the foot lies one row below it.
    const int foot = tab.GetBottom() + 1;
    switch (shape) {
    case TabShape::Slanted:
        // Only the left edge slopes; the right one is upright with a cut corner, so GetTabSize
        // adds a single slant.
        return {{tab.x, foot},
                {tab.x + slant, tab.y + 2},
                {tab.x + slant + 3, tab.y},
                {tab.GetRight() - 2, tab.y},
                {tab.GetRight(), tab.y + 2},
                {tab.GetRight(), foot}};
    case TabShape::Trapezoid:
        return {{tab.x, foot}, {tab.x + slant, tab.y}, {tab.GetRight() - slant, tab.y}, {tab.GetRight(), foot}};
    case TabShape::Rounded:
        return {{tab.x, foot},
                {tab.x, tab.y + 4},
                {tab.x + 1, tab.y + 2},
                {tab.x + 2, tab.y + 1},
                {tab.x + 4, tab.y},
                {tab.GetRight() - 4, tab.y},
                {tab.GetRight() - 2, tab.y + 1},
                {tab.GetRight() - 1, tab.y + 2},
                {tab.GetRight(), tab.y + 4},
                {tab.GetRight(), foot}};
    case TabShape::Rectangle: break;
    }
    return {{tab.x, foot}, {tab.x, tab.y}, {tab.GetRight(), tab.y}, {tab.GetRight(), foot}};
}

// ChangeLightness leaves a colour alone at 100 and makes it white at 200, so 25 percent goes a
// quarter of the way to white: a channel of 55 becomes 105.
wxColour Lighter(const wxColour& colour, int percent) { return colour.ChangeLightness(100 + percent); }

// Counts within the tab's own strip, so the colours start over in each group. A page not found
// gives -1, which TabColour wraps; a window that is no tab strip gives 0.
int PositionOf(wxWindow* tabs, const wxAuiNotebookPage& page)
{
    auto* control = dynamic_cast<wxAuiTabCtrl*>(tabs);
    return control != nullptr ? control->GetIdxFromWindow(page.window) : 0;
}

void DrawCloseButton(wxDC& dc, const wxRect& box, const wxColour& colour, int state)
{
    // Hovered and pressed look alike: a lighter box behind the cross, framed in the ink.
    if (state == wxAUI_BUTTON_STATE_HOVER || state == wxAUI_BUTTON_STATE_PRESSED) {
        dc.SetPen(wxPen(colour));
        dc.SetBrush(wxBrush(Lighter(colour, 60)));
        dc.DrawRectangle(box);
    }
    dc.SetPen(wxPen(colour, 2));
    const wxRect cross = wxRect(box).Deflate(3);
    // The right and bottom edges are the last pixels inside, so the added ones make both diagonals
    // span the same square: from 0,0 to 6,6 and from 6,0 to 0,6.
    dc.DrawLine(cross.GetTopLeft(), cross.GetBottomRight() + wxPoint(1, 1));
    dc.DrawLine(cross.GetTopRight() + wxPoint(1, 0), cross.GetBottomLeft() + wxPoint(0, 1));
}

}  // namespace

CTabArt::CTabArt(TabPalette palette) : m_palette(std::move(palette)) {}

// The copy takes the palette and the fonts along and belongs to the caller.
wxAuiTabArt* CTabArt::Clone() { return new CTabArt(*this); }

wxColour CTabArt::TabColour(int position) const
{
    // Also keeps the remainder below from dividing by zero.
    if (m_palette.tabColours.empty())
        return m_palette.background;
    const auto count = static_cast<int>(m_palette.tabColours.size());
    // Wraps at both ends: of eight colours, position 9 takes colour 1 and position -1 takes colour
    // 7. Adding `count` is needed because C++ gives a negative remainder for a negative position.
    return m_palette.tabColours[static_cast<std::size_t>(((position % count) + count) % count)];
}

void CTabArt::DrawBackground(wxDC& dc, wxWindow*, const wxRect& rect)
{
    // A palette without a bottom colour gets a flat strip.
    dc.GradientFillLinear(rect, m_palette.background,
                          m_palette.backgroundBottom.IsOk() ? m_palette.backgroundBottom : m_palette.background,
                          wxSOUTH);
    dc.SetPen(wxPen(m_palette.border));
    // wxDC leaves out a line's end point, hence the extra pixel on the right.
    dc.DrawLine(rect.GetLeft(), rect.GetBottom(), rect.GetRight() + 1, rect.GetBottom());
}

// Returns the tab's full size; `xExtent` gets the distance to the next tab's left edge, which is
// smaller where tabs overlap.
wxSize CTabArt::GetTabSize(wxDC& dc, wxWindow*, const wxString& caption, const wxBitmapBundle&, bool active,
                           int closeButtonState, int* xExtent)
{
    // The two fonts can differ in width, so a tab may change size when it becomes active.
    dc.SetFont(active ? m_selectedFont : m_normalFont);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(caption.empty() ? wxString("Xj") : caption, &width, &height);
    const int tabHeight = height + 2 * kPadding / 2 + 4;
    const int slant = SlantOf(m_palette.shape, tabHeight);
    // A trapezoid slopes on both sides and needs the slant twice. For a caption 60 wide and 15
    // high, the tab is 27 high with a slant of 13: slanted 89 wide with a step of 83, trapezoid
    // 102 with a step of 96. A close button adds 16 to each.
    int tabWidth = width + 2 * kPadding + slant * (m_palette.shape == TabShape::Trapezoid ? 2 : 1);
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN)
        tabWidth += kCloseSize + kPadding / 2;
    // Slanted tabs overlap their neighbours by half the slant; upright ones stand apart.
    *xExtent = slant > 0 ? tabWidth - slant / 2 : tabWidth + 2;
    return {tabWidth, tabHeight};
}

// wx sizes the strip for a Latin sample, and Hangul stands taller than Latin letters of its size.
int CTabArt::GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages, const wxSize& requiredBmpSize)
{
    int height = wxAuiGenericTabArt::GetBestTabCtrlSize(wnd, pages, requiredBmpSize);
    wxClientDC dc(wnd);
    for (std::size_t i = 0; i < pages.GetCount(); ++i) {
        int extent = 0;
        const wxSize size =
            GetTabSize(dc, wnd, pages[i].caption, pages[i].bitmap, true, wxAUI_BUTTON_STATE_HIDDEN, &extent);
        height = std::max(height, size.y + kStripMargin);
    }
    return height;
}

void CTabArt::DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                      int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent)
{
    // Every tab of the strip as tall as the strip allows, whatever its caption's script.
    const wxSize size = GetTabSize(dc, wnd, page.caption, page.bitmap, page.active, closeButtonState, xExtent);
    const int height = std::max(size.y, inRect.height - kStripMargin);
    const wxRect tab(inRect.x, inRect.y + inRect.height - height, size.x, height);
    const int slant = SlantOf(m_palette.shape, tab.height);
    const wxColour colour =
        page.active ? Lighter(TabColour(PositionOf(wnd, page)), 25) : TabColour(PositionOf(wnd, page));

    const std::vector<wxPoint> outline = Outline(m_palette.shape, tab, slant);
    dc.SetPen(wxPen(m_palette.border));
    dc.SetBrush(wxBrush(colour));
    dc.DrawPolygon(static_cast<int>(outline.size()), outline.data());
    // A lit line along the top gives the tab its depth; the active one may carry an accent.
    const bool accent = page.active && m_palette.activeAccent.IsOk();
    dc.SetPen(wxPen(accent ? m_palette.activeAccent : Lighter(colour, 35), accent ? 3 : 1));
    dc.DrawLine(tab.x + slant + 4, tab.y + (accent ? 2 : 1), tab.GetRight() - slant / 2 - 3, tab.y + (accent ? 2 : 1));
    if (page.active) {
        // The active tab opens onto its page: no line along its foot.
        dc.SetPen(wxPen(colour));
        dc.DrawLine(tab.x + 1, tab.GetBottom(), tab.GetRight(), tab.GetBottom());
    }

    dc.SetFont(page.active ? m_selectedFont : m_normalFont);
    // The look's text colour where it reads on the tab: a tab lit as the active one, or a
    // mid-grey one, can leave a light look's text faint.
    const wxColour text = InkOn(colour, m_palette.text, kTextContrast);
    dc.SetTextForeground(text);
    // Centred by the caption's own line, which for Hangul is taller than the font's Latin letters.
    const wxSize caption = dc.GetTextExtent(page.caption);
    const int textX = tab.x + slant + kPadding;
    const int textY = tab.y + (tab.height - caption.y) / 2;
    dc.DrawText(page.caption, textX, textY);
    // The keyboard's place: the active tab's caption while the strip has the focus.
    if (page.active && wnd != nullptr && wnd->HasFocus())
        DrawFocusMark(dc, wxRect(textX - 2, textY - 1, caption.x + 4, caption.y + 2), colour, text);

    *outButtonRect = wxRect();
    if (closeButtonState != wxAUI_BUTTON_STATE_HIDDEN) {
        // A trapezoid's right side slopes too; the button stays clear of it.
        const int rightSlant = m_palette.shape == TabShape::Trapezoid ? slant : 0;
        const wxRect box(tab.GetRight() - rightSlant - kPadding / 2 - kCloseSize, tab.y + (tab.height - kCloseSize) / 2,
                         kCloseSize, kCloseSize);
        DrawCloseButton(dc, box, text, closeButtonState);
        *outButtonRect = box;
    }
    *outTabRect = tab;
}
