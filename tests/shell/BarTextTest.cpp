#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ScreenColours.h"
#include "StandInSite.h"

#include "pairing/SiteHosts.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/config.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The bars' layout as a run at the desktop's default text size left it in the profile.
const wxString kBarsAtTheDefaultTextSize =
    "layout2|name=mdiclient;caption=;state=256;dir=5;layer=0;row=0;pos=0;prop=100000;bestw=100;besth=100;minw=-1;"
    "minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=documents;caption=;state=768;dir=5;"
    "layer=0;row=0;pos=0;prop=100000;bestw=100;besth=100;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;"
    "floatw=-1;floath=-1|name=toolbar;caption=;state=2106044;dir=1;layer=10;row=0;pos=0;prop=100000;bestw=225;"
    "besth=25;minw=-1;minh=-1;maxw=-1;maxh=-1;floatx=-1;floaty=-1;floatw=-1;floath=-1|name=dialogbar;caption=;"
    "state=2108092;dir=1;layer=10;row=0;pos=227;prop=100000;bestw=624;besth=26;minw=-1;minh=-1;maxw=-1;maxh=-1;"
    "floatx=-1;floaty=-1;floatw=-1;floath=-1|dock_size(5,0,0)=100|dock_size(1,10,0)=28|";

std::string Text(const wxRect& rect)
{
    return wxString::Format("%d,%d %dx%d", rect.x, rect.y, rect.width, rect.height).utf8_string();
}

// The desktop's text size as CTest started this run with it: 100, 150 or 200 (per cent).
int TextScale()
{
    const char* scale = std::getenv("GDK_DPI_SCALE");
    return scale != nullptr ? static_cast<int>(std::atof(scale) * 100 + 0.5) : 100;
}

// Where the ink of what is drawn in `box` of `screen` lies: the pixels that stand out from the
// box's face, its most common colour, by 1.5:1 or more. A row that stands out nearly all along
// is a line drawn across the box (a tab's outline), not text; it is left out. Empty when nothing
// is drawn.
wxRect InkIn(const wxImage& screen, const wxRect& box)
{
    const wxColour face = MostCommonColour(screen, box);
    wxRect ink;
    for (int y = box.y; y <= box.GetBottom(); ++y) {
        wxRect row;
        int standing = 0;
        for (int x = box.x; x <= box.GetRight(); ++x)
            if (Contrast(PixelAt(screen, x, y), face) >= 1.5) {
                row = row.IsEmpty() ? wxRect(x, y, 1, 1) : row.Union(wxRect(x, y, 1, 1));
                ++standing;
            }
        if (!row.IsEmpty() && standing * 10 < box.width * 9)
            ink = ink.IsEmpty() ? row : ink.Union(row);
    }
    return ink;
}

// A text of a bar, and the box it is drawn in on screen: what the bar clips it to.
struct BarText {
    std::string bar;
    wxRect box;
};

class BarTextTest : public MainFrameFixture {
protected:
    void OpenTwoTabs()
    {
        ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
        m_manager->CreateDocument(wxString(), wxDOC_NEW);
        ASSERT_EQ(m_manager->GetDocumentsVector().size(), 2u);
        if (StandInSiteUnavailableReason().empty()) {
            ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, LoadedBeacon("/en/game/")), 0);
        }
        // The tabs drawn without the strip's focus mark.
        GiveTheKeyboardTo(*m_frame->GetActiveChild());
    }

    // Every text the bars show: the dialog bar's label, each status pane that says something,
    // each tab's caption (clear of its slanted edges and of the next tab, drawn over it).
    std::vector<BarText> Texts()
    {
        std::vector<BarText> texts = {{"dialog bar", m_frame->GetDialogBarBand()->GetScreenRect()}};
        wxStatusBar* status = m_frame->GetStatusBar();
        for (int pane = 0; pane < status->GetFieldsCount(); ++pane)
            if (!status->GetStatusText(pane).empty())
                texts.push_back({"status pane " + std::to_string(pane), StatusPane(pane)});
        for (wxWindow* child : m_frame->GetNotebook()->GetChildren()) {
            auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
            if (tabs == nullptr || !tabs->IsShown())
                continue;
            for (std::size_t i = 0; i < tabs->GetPageCount(); ++i) {
                const wxRect tab = tabs->GetPage(i).rect;
                const std::string name = "tab " + std::to_string(i);
                EXPECT_TRUE(wxRect(tabs->GetClientSize()).Contains(tab))
                    << name << " at " << Text(tab) << " in a strip of " << tabs->GetClientSize().y;
                wxRect caption(tab.x + tab.height / 2 + 4, tab.y, tab.width - tab.height - 10, tab.height);
                if (i + 1 < tabs->GetPageCount())
                    caption.SetRight(std::min(caption.GetRight(), tabs->GetPage(i + 1).rect.x - 1));
                texts.push_back({name, wxRect(tabs->ClientToScreen(caption.GetPosition()), caption.GetSize())});
            }
        }
        return texts;
    }

    // Each bar's text lies whole inside what it is drawn in, with the bar's face between its
    // ink and the edges above and below it, where the bar's border or the window's edge runs,
    // and no less than half as much of it on one side as on the other: text that sits low in its
    // bar reads as lying on its edge. The toolbar shows no text; its buttons lie inside it.
    void ExpectEveryTextInsideItsBar(const wxString& shot)
    {
        const wxImage screen = Screen(wxString::Format("%s-%d", shot, TextScale()));
        ASSERT_TRUE(screen.IsOk());
        for (const BarText& text : Texts()) {
            const wxRect ink = InkIn(screen, text.box);
            SCOPED_TRACE(text.bar + " in " + Text(text.box) + ", its ink at " + Text(ink));
            ASSERT_FALSE(ink.IsEmpty());
            const int above = ink.GetTop() - text.box.GetTop(), below = text.box.GetBottom() - ink.GetBottom();
            EXPECT_GT(above, 0);
            EXPECT_GT(below, 0);
            EXPECT_GE(2 * below, above);
            EXPECT_GE(2 * above, below);
        }
        wxAuiToolBar* toolBar = m_frame->GetToolBarBand();
        for (std::size_t i = 0; i < toolBar->GetToolCount(); ++i) {
            const wxAuiToolBarItem* tool = toolBar->FindToolByIndex(static_cast<int>(i));
            if (tool->GetKind() == wxITEM_SEPARATOR)
                continue;
            const wxRect button = toolBar->GetToolRect(tool->GetId());
            EXPECT_TRUE(wxRect(toolBar->GetClientSize()).Contains(button))
                << "tool " << tool->GetId() << " at " << Text(button) << " in " << Text(toolBar->GetClientSize());
            EXPECT_GE(button.height, tool->GetBitmap().GetHeight()) << "tool " << tool->GetId();
        }
    }
};

// CTest runs these at the desktop's text size of 100 %, then again at 150 % and at 200 %.
// Leaves build/screenshots/bar-text-<size>.png and bar-text-stored-<size>.png to be looked at.
TEST_F(BarTextTest, EveryBarHoldsItsTextWholeAtTheDesktopsTextSize)
{
    ASSERT_NO_FATAL_FAILURE(OpenTwoTabs());
    ExpectEveryTextInsideItsBar("bar-text");
}

// The profile keeps the bars' layout, in which the bar manager writes the sizes the bars had:
// those of a run at 100 % are too small for larger text.
TEST_F(BarTextTest, EveryBarHoldsItsTextWholeAfterARunAtTheDefaultTextSize)
{
    wxConfigBase::Get()->Write("/Workspace/Bars", kBarsAtTheDefaultTextSize);
    ASSERT_NO_FATAL_FAILURE(OpenTwoTabs());
    ExpectEveryTextInsideItsBar("bar-text-stored");
}

}  // namespace
