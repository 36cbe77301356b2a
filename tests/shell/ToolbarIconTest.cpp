#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ScreenColours.h"

#include "res/Resource.h"
#include "res/ToolbarResource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/image.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A pixel is the icon's, not the bar's, when a channel lies this far from the bar beside it:
// the bar's own gradient steps by a few shades a row.
constexpr int kPainted = 24;

bool Painted(const wxColour& pixel, const wxColour& bar)
{
    return std::abs(pixel.Red() - bar.Red()) > kPainted || std::abs(pixel.Green() - bar.Green()) > kPainted ||
           std::abs(pixel.Blue() - bar.Blue()) > kPainted;
}

// What is drawn on one button, measured against the bar it stands on.
struct IconOnBar {
    double contrast = 1;  // what three quarters of its outline reach against the bar beside them
    wxSize painted;       // the box that holds every pixel it paints
};

// The icon in `button` of `bar` (a screenshot of the bar alone), whose face at each row shows
// bare in column `bareX`. What sets it apart from the bar is its outline: the pixels it paints
// beside the bar around it, found from the button's edge inwards; a light page inside a dark
// outline is the icon's, however close to the bar's colour.
IconOnBar MeasureIcon(const wxImage& bar, const wxRect& button, int bareX)
{
    const auto painted = [&](int x, int y) { return Painted(PixelAt(bar, x, y), PixelAt(bar, bareX, y)); };
    const auto at = [&](int x, int y) {
        return static_cast<std::size_t>((y - button.y) * button.width + x - button.x);
    };
    std::vector<bool> around(static_cast<std::size_t>(button.width * button.height));
    std::vector<wxPoint> pending;
    for (int y = button.y; y <= button.GetBottom(); ++y)
        for (int x = button.x; x <= button.GetRight(); ++x)
            if ((y == button.y || y == button.GetBottom() || x == button.x || x == button.GetRight()) && !painted(x, y))
                pending.emplace_back(x, y);
    while (!pending.empty()) {
        const wxPoint p = pending.back();
        pending.pop_back();
        if (!button.Contains(p) || around[at(p.x, p.y)] || painted(p.x, p.y))
            continue;
        around[at(p.x, p.y)] = true;
        pending.insert(pending.end(), {{p.x - 1, p.y}, {p.x + 1, p.y}, {p.x, p.y - 1}, {p.x, p.y + 1}});
    }
    const auto outside = [&](int x, int y) { return !button.Contains(x, y) || around[at(x, y)]; };
    std::vector<double> outline;
    wxRect box;
    for (int y = button.y; y <= button.GetBottom(); ++y)
        for (int x = button.x; x <= button.GetRight(); ++x) {
            if (outside(x, y))
                continue;
            box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            if (!outside(x - 1, y) && !outside(x + 1, y) && !outside(x, y - 1) && !outside(x, y + 1))
                continue;
            // A pixel of the edge that the drawing only partly covers is blended with the bar;
            // the edge's colour is that of the pixel beside it inside, where it is stronger.
            double contrast = 1;
            for (const wxPoint& inside :
                 {wxPoint(x, y), wxPoint(x - 1, y), wxPoint(x + 1, y), wxPoint(x, y - 1), wxPoint(x, y + 1)})
                if (!outside(inside.x, inside.y))
                    contrast = std::max(contrast, Contrast(PixelAt(bar, inside.x, inside.y), PixelAt(bar, bareX, y)));
            outline.push_back(contrast);
        }
    IconOnBar icon;
    icon.painted = box.GetSize();
    if (!outline.empty()) {
        std::sort(outline.begin(), outline.end());
        icon.contrast = outline[outline.size() / 4];
    }
    return icon;
}

// Where on `screen`, inside `area`, every opaque pixel of `drawn` shows as it is; none when
// it is nowhere there.
std::optional<wxPoint> FindDrawn(const wxImage& screen, const wxRect& area, const wxImage& drawn)
{
    const auto opaque = [&](int x, int y) { return !drawn.HasAlpha() || drawn.GetAlpha(x, y) == wxIMAGE_ALPHA_OPAQUE; };
    for (int top = area.y; top + drawn.GetHeight() <= area.GetBottom() + 1; ++top)
        for (int left = area.x; left + drawn.GetWidth() <= area.GetRight() + 1; ++left) {
            bool match = true;
            for (int y = 0; match && y < drawn.GetHeight(); ++y)
                for (int x = 0; match && x < drawn.GetWidth(); ++x)
                    match = !opaque(x, y) || SameColour(PixelAt(screen, left + x, top + y), PixelAt(drawn, x, y));
            if (match)
                return wxPoint(left, top);
        }
    return std::nullopt;
}

// The share of the `scale` x `scale` blocks of `image` that it paints at all whose pixels are
// not all one colour and opacity: none in an image drawn at the default scale and multiplied.
double DetailBelowTheDefaultPixel(const wxImage& image, int scale)
{
    const auto alpha = [&](int x, int y) { return image.HasAlpha() ? image.GetAlpha(x, y) : wxIMAGE_ALPHA_OPAQUE; };
    int painted = 0, detailed = 0;
    for (int top = 0; top + scale <= image.GetHeight(); top += scale)
        for (int left = 0; left + scale <= image.GetWidth(); left += scale) {
            bool any = false, uniform = true;
            for (int y = top; y < top + scale; ++y)
                for (int x = left; x < left + scale; ++x) {
                    any = any || alpha(x, y) != wxIMAGE_ALPHA_TRANSPARENT;
                    uniform =
                        uniform && PixelAt(image, x, y) == PixelAt(image, left, top) && alpha(x, y) == alpha(left, top);
                }
            painted += any;
            detailed += any && !uniform;
        }
    return painted > 0 ? static_cast<double>(detailed) / painted : 0;
}

class ToolbarIconTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
        m_bar = m_frame->GetToolBarBand();
        m_scale = static_cast<int>(m_bar->GetContentScaleFactor());
    }

    // The toolkit's theme and the window's scale, as screenshots are named after them.
    std::string Setting() const
    {
        const char* theme = std::getenv("GTK_THEME");
        std::string name = theme != nullptr ? theme : "default-theme";
        std::replace(name.begin(), name.end(), ':', '-');
        return name + "-scale-" + std::to_string(m_scale);
    }

    // The bar in device pixels, with no button lit: the pointer is in the screen's corner.
    wxImage Bar(const std::string& name)
    {
        wxUIActionSimulator().MouseMove(0, 0);
        EXPECT_TRUE(WaitUntil([&] {
            for (std::size_t i = 0; i < m_bar->GetToolCount(); ++i)
                if (m_bar->FindToolByIndex(static_cast<int>(i))->GetState() & wxAUI_BUTTON_STATE_HOVER)
                    return false;
            return true;
        }));
        ActivateFrame();
        EXPECT_TRUE(WaitForRepaint(m_frame));
        const wxRect area = m_bar->GetScreenRect();
        return wxImage(SaveScreenshot(name, wxRect(area.GetPosition() * m_scale, area.GetSize() * m_scale)),
                       wxBITMAP_TYPE_PNG);
    }

    // Button `tool` in the bar's device pixels.
    wxRect Button(const wxAuiToolBarItem& tool) const
    {
        const wxRect rect = m_bar->GetToolRect(tool.GetId());
        return wxRect(rect.GetPosition() * m_scale, rect.GetSize() * m_scale);
    }

    // Beside the first separator's line the bar shows bare, from top to bottom.
    int BareColumn() const { return m_bar->FindToolByIndex(3)->GetSizerItem()->GetRect().x * m_scale; }

    wxAuiToolBar* m_bar = nullptr;
    int m_scale = 1;
};

// Leaves build/screenshots/toolbar-<theme>-scale-<n>-<look>.png to be looked at, look 0 being
// the theme's own colours that a run starts with.
TEST_F(ToolbarIconTest, EveryEnabledIconStandsOutThreeToOneFromTheBarInTheThemesColoursAndEveryLook)
{
    ASSERT_EQ(m_bar->FindToolByIndex(3)->GetKind(), wxITEM_SEPARATOR);
    const ToolbarResource& resource = GetToolbarResource(IDR_MAIN_FRAME);
    std::vector<int> looks = {0};
    looks.insert(looks.end(), std::begin(kMenuLooks), std::end(kMenuLooks));
    for (const int look : looks) {
        if (look != 0)
            Choose(look);
        const wxImage bar = Bar("toolbar-" + Setting() + "-" + std::to_string(look));
        ASSERT_TRUE(bar.IsOk());
        int measured = 0;
        std::printf("look %d, %s:", look, Setting().c_str());
        for (std::size_t i = 0; i < m_bar->GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = m_bar->FindToolByIndex(static_cast<int>(i));
            if (tool->GetKind() == wxITEM_SEPARATOR || !m_bar->GetToolEnabled(tool->GetId()))
                continue;
            const IconOnBar icon = MeasureIcon(bar, Button(*tool), BareColumn());
            std::printf(" %d %.2f", tool->GetId(), icon.contrast);
            EXPECT_GE(icon.contrast, 3.0) << "icon " << tool->GetId() << " of look " << look;
            // Nothing but the icon is drawn on the button: no box of another colour around it.
            EXPECT_LE(icon.painted.x, resource.imageWidth * m_scale) << "icon " << tool->GetId() << " of look " << look;
            EXPECT_LE(icon.painted.y, resource.imageHeight * m_scale)
                << "icon " << tool->GetId() << " of look " << look;
            ++measured;
        }
        std::printf("\n");
        // New, Open, Save and About can always be chosen.
        EXPECT_GE(measured, 4) << look;
    }
}

// Leaves build/screenshots/toolbar-<theme>-scale-<n>-drawn.png to be looked at.
TEST_F(ToolbarIconTest, EveryIconIsDrawnAtTheWindowsScaleWithDetailFinerThanItsDefaultPixels)
{
    Choose(ID_LOOK_OFFICE2007_BLUE);
    const wxImage bar = Bar("toolbar-" + Setting() + "-drawn");
    ASSERT_TRUE(bar.IsOk());
    const ToolbarResource& resource = GetToolbarResource(IDR_MAIN_FRAME);
    for (std::size_t i = 0; i < m_bar->GetToolCount(); ++i) {
        const wxAuiToolBarItem* tool = m_bar->FindToolByIndex(static_cast<int>(i));
        if (tool->GetKind() == wxITEM_SEPARATOR)
            continue;
        const wxImage drawn = tool->GetCurrentBitmapFor(m_bar).ConvertToImage();
        ASSERT_TRUE(drawn.IsOk()) << tool->GetId();
        EXPECT_EQ(drawn.GetSize(), wxSize(resource.imageWidth, resource.imageHeight) * m_scale) << tool->GetId();
        // The screen shows that image pixel for pixel, not scaled by the toolkit.
        EXPECT_TRUE(FindDrawn(bar, Button(*tool), drawn)) << tool->GetId();
        if (m_scale > 1) {
            const double detail = DetailBelowTheDefaultPixel(drawn, m_scale);
            std::printf("icon %d: %.0f%% of its painted %dx%d blocks hold detail\n", tool->GetId(), 100 * detail,
                        m_scale, m_scale);
            EXPECT_GE(detail, 0.2) << tool->GetId();
        }
    }
}

}  // namespace
