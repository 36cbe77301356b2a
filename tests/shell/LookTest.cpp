#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "ScreenColours.h"
#include "StandInSite.h"

#include "looks/MFCVisualManagerOffice2007.h"
#include "looks/MFCVisualManagerWindows.h"
#include "looks/MFCVisualManagerWindows7.h"
#include "pairing/SiteHosts.h"
#include "res/EmbeddedFiles.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace std::chrono_literals;

std::string Html(const wxColour& colour) { return colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(); }

// The text in `area` of `screen`: the area's most common colour is its background, and the
// pixel that stands out most against it is the core of a glyph.
struct TextOnBar {
    wxColour background;
    wxColour text;
    double contrast = 1;
};

TextOnBar MeasureText(const wxImage& screen, const wxRect& area)
{
    TextOnBar measured;
    measured.background = MostCommonColour(screen, area);
    for (int y = area.y; y <= area.GetBottom(); ++y)
        for (int x = area.x; x <= area.GetRight(); ++x) {
            const wxColour colour = PixelAt(screen, x, y);
            if (Contrast(colour, measured.background) > measured.contrast) {
                measured.text = colour;
                measured.contrast = Contrast(colour, measured.background);
            }
        }
    return measured;
}

// The keyboard's mark as the screen shows it: the pixels that change when the keyboard comes,
// the colour most of them take, and the colour most of them had, the face the mark is drawn on.
struct Mark {
    wxColour colour;
    wxColour face;
};

Mark MarkBetween(const wxImage& without, const wxImage& with)
{
    std::vector<wxColour> taken, had;
    for (int y = 0; y < with.GetHeight(); ++y)
        for (int x = 0; x < with.GetWidth(); ++x)
            if (!SameColour(PixelAt(without, x, y), PixelAt(with, x, y))) {
                taken.push_back(PixelAt(with, x, y));
                had.push_back(PixelAt(without, x, y));
            }
    return {MostCommonColour(taken), MostCommonColour(had)};
}

EmbeddedFile WithoutBlackStyle(const char* name)
{
    return std::strcmp(name, "BLACK_IDX_OFFICE2007_STYLE") == 0 ? EmbeddedFile{} : FindEmbeddedFile(name);
}

class LookTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenFrameAndLetItSettle());
        // A second document gives the first tab a neighbour.
        m_manager->CreateDocument(wxString(), wxDOC_NEW);
        ASSERT_EQ(m_manager->GetDocumentsVector().size(), 2u);
        if (StandInSiteUnavailableReason().empty()) {
            ASSERT_GE(StandInSite::WaitForRequest(EnglishSiteHost, LoadedBeacon("/en/game/")), 0);
        }
        ASSERT_TRUE(WaitForRepaint(m_frame));
    }

    // The look items that carry a mark in the menu bar showing now, after its update.
    std::vector<int> MarkedLooks()
    {
        wxMenuBar* bar = m_frame->GetMenuBar();
        bar->UpdateMenus();
        std::vector<int> marked;
        for (int look = ID_LOOK_FIRST; look <= ID_LOOK_LAST; ++look) {
            wxMenuItem* item = bar->FindItem(look);
            if (item != nullptr && item->IsChecked())
                marked.push_back(look);
            if (item != nullptr) {
                EXPECT_TRUE(item->IsEnabled()) << look;
            }
        }
        return marked;
    }

    // The look items of the menu bar showing now as GTK holds them: those drawn as radio
    // items, and those marked.
    struct NativeLookItems {
        std::vector<int> radio;
        std::vector<int> marked;
    };
    NativeLookItems NativeLooks()
    {
        wxMenuBar* bar = m_frame->GetMenuBar();
        bar->UpdateMenus();
        NativeLookItems items;
        for (const int look : kMenuLooks) {
            wxMenuItem* item = bar->FindItem(look);
            if (item == nullptr || !GTK_IS_CHECK_MENU_ITEM(item->GetMenuItem()))
                continue;
            auto* widget = GTK_CHECK_MENU_ITEM(item->GetMenuItem());
            if (gtk_check_menu_item_get_draw_as_radio(widget))
                items.radio.push_back(look);
            if (gtk_check_menu_item_get_active(widget))
                items.marked.push_back(look);
        }
        return items;
    }

    wxAuiTabCtrl* TabStrip() const
    {
        for (wxWindow* child : m_frame->GetNotebook()->GetChildren())
            if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child); tabs != nullptr && tabs->IsShown())
                return tabs;
        return nullptr;
    }

    // `window` as the screen shows it, saved as build/screenshots/<name>.png.
    static wxImage ShotOf(const wxWindow& window, const wxString& name)
    {
        return wxImage(SaveScreenshot(name, window.GetScreenRect()), wxBITMAP_TYPE_PNG);
    }

    // `window` as the screen shows it with the keyboard in the page.
    wxImage Unmarked(wxWindow& window, const wxString& name)
    {
        if (m_frame->GetActiveChild() != nullptr)
            GiveTheKeyboardTo(*m_frame->GetActiveChild());
        EXPECT_TRUE(WaitForRepaint(m_frame));
        return ShotOf(window, name);
    }

    // `window` with the keyboard in it, once the screen shows a mark on it that `without` lacks;
    // as it is after five seconds when none comes.
    wxImage Marked(wxWindow& window, const wxImage& without, const wxString& name)
    {
        GiveTheKeyboardTo(window);
        wxImage shot;
        WaitUntil(
            [&] {
                shot = WaitForRepaint(m_frame) ? ShotOf(window, name) : wxImage();
                return shot.IsOk() && MarkBetween(without, shot).colour.IsOk();
            },
            5s);
        return shot;
    }

    // The tab strip as the screen shows it with the keyboard in the page, without the mark it
    // shows while it has the keyboard; not the pages, which change as they load, nor the bands'
    // labels, which GTK greys whenever the window is not the focused one.
    wxImage TabArea(const wxString& name) { return Unmarked(*TabStrip(), name); }
};

TEST_F(LookTest, TheMarkFollowsTheLookChosenLastInBothMenus)
{
    EXPECT_TRUE(MarkedLooks().empty());  // a run starts with no look chosen
    for (const int look : kMenuLooks) {
        Choose(look);
        EXPECT_EQ(MarkedLooks(), std::vector<int>{look});
    }
    // The frame's own menu, showing once no document is open.
    m_manager->CloseDocuments(true);
    ASSERT_TRUE(m_manager->GetDocumentsVector().empty());
    ASSERT_TRUE(WaitUntil([&] { return m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
    Choose(ID_LOOK_OFFICEXP);
    EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_LOOK_OFFICEXP});
}

// Leaves build/screenshots/look-menu-marks.png, the look submenu open, to be looked at.
TEST_F(LookTest, TheLookItemsOfBothMenusMarkTheChosenLookAsARadioItem)
{
    const std::vector<int> all(std::begin(kMenuLooks), std::end(kMenuLooks));
    EXPECT_EQ(NativeLooks().radio, all);
    EXPECT_TRUE(NativeLooks().marked.empty());  // and GTK has not marked the first of a group
    Choose(ID_LOOK_VS2008);
    EXPECT_EQ(NativeLooks().marked, std::vector<int>{ID_LOOK_VS2008});

    // 보기(V) > 응용 프로그램 모양(A), open.
    ActivateFrame();
    wxUIActionSimulator input;
    EXPECT_TRUE(SendUntil(
        [&] {
            input.KeyDown('V', wxMOD_ALT);
            input.KeyUp('V', wxMOD_ALT);
        },
        [&] { return Prompt() == wxString(L"도구 모음을 표시하거나 숨깁니다."); }));
    input.Char(WXK_DOWN);
    input.Char(WXK_DOWN);
    input.Char(WXK_RIGHT);
    EXPECT_TRUE(WaitUntil([&] { return Prompt().empty(); }, 5s)) << Prompt();
    for (GtkWidget* menu : OpenMenuWindows())
        EXPECT_TRUE(WaitForRepaint(menu));
    SaveScreenshot("look-menu-marks");
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);
    input.Char(WXK_ESCAPE);
    EXPECT_TRUE(WaitUntil([&] { return Prompt() == wxString(L"준비"); }, 5s)) << Prompt();

    // The frame's own menu, showing once no document is open.
    m_manager->CloseDocuments(true);
    ASSERT_TRUE(m_manager->GetDocumentsVector().empty());
    ASSERT_TRUE(WaitUntil([&] { return m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
    EXPECT_EQ(NativeLooks().radio, all);
    Choose(ID_LOOK_OFFICE2007_BLACK);
    EXPECT_EQ(NativeLooks().marked, std::vector<int>{ID_LOOK_OFFICE2007_BLACK});
}

TEST_F(LookTest, ChoosingALookAgainInstallsAndRepaintsItAgain)
{
    Choose(ID_LOOK_VS2005);
    // Shared with the handlers, which outlive this test's body.
    auto paints = std::make_shared<int>(0);
    for (wxWindow* child : m_frame->GetNotebook()->GetChildren())
        if (dynamic_cast<wxAuiTabCtrl*>(child) != nullptr)
            child->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
                ++*paints;
                event.Skip();
            });
    ASSERT_TRUE(WaitForRepaint(m_frame));  // what was to paint before is painted
    *paints = 0;
    Choose(ID_LOOK_VS2005);
    EXPECT_TRUE(WaitUntil([&] { return *paints > 0; }, 5s));
    EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_LOOK_VS2005});
}

TEST_F(LookTest, SilverIsColourStyleThreeAndAquaTwo)
{
    const struct {
        int look;
        int style;
    } styles[] = {{ID_LOOK_OFFICE2007_SILVER, 3},
                  {ID_LOOK_OFFICE2007_AQUA, 2},
                  {ID_LOOK_OFFICE2007_BLACK, 1},
                  {ID_LOOK_OFFICE2007_BLUE, 0}};
    for (const auto& [look, style] : styles) {
        Choose(look);
        EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), style) << look;
    }
}

TEST_F(LookTest, AMissingStyleResourceKeepsTheColourStyleWhileTheMarkMoves)
{
    Choose(ID_LOOK_OFFICE2007_AQUA);
    CMFCVisualManagerOffice2007::SetResourceLookup(WithoutBlackStyle);
    Choose(ID_LOOK_OFFICE2007_BLACK);
    CMFCVisualManagerOffice2007::SetResourceLookup(FindEmbeddedFile);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Aqua);
    EXPECT_NE(dynamic_cast<CMFCVisualManagerOffice2007*>(&CMFCVisualManager::GetInstance()), nullptr);
    EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_LOOK_OFFICE2007_BLACK});
}

TEST_F(LookTest, TheUnlistedCommandsInstallOffice2007UnchangedAndWindows7)
{
    Choose(ID_LOOK_OFFICE2007_SILVER);
    Choose(212);
    EXPECT_NE(dynamic_cast<CMFCVisualManagerOffice2007*>(&CMFCVisualManager::GetInstance()), nullptr);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Silver);
    EXPECT_TRUE(MarkedLooks().empty());  // 212 has no menu item to mark
    Choose(ID_LOOK_WIN7);
    EXPECT_NE(dynamic_cast<CMFCVisualManagerWindows7*>(&CMFCVisualManager::GetInstance()), nullptr);
    Choose(ID_LOOK_WINXP);
    Choose(ID_LOOK_WIN2000);
    EXPECT_TRUE(CMFCVisualManagerWindows::m_b3DTabsXPTheme);  // once set, it stays
}

// Leaves build/screenshots/look-bars-*.png to be looked at.
TEST_F(LookTest, EveryMenuLookKeepsTheStatusAndDialogBarTextReadableAndTheirFaceWhole)
{
    for (const int look : kMenuLooks) {
        Choose(look);
        const wxImage screen = Screen(wxString::Format("look-bars-%d", look));
        ASSERT_TRUE(screen.IsOk());
        ASSERT_EQ(m_frame->GetStatusBar()->GetStatusText(0), wxString(L"준비"));
        const struct {
            const char* bar;
            wxRect area;
        } bars[] = {{"status bar", StatusPane(0)}, {"dialog bar", m_frame->GetDialogBarBand()->GetScreenRect()}};
        // What the screen shows is what the look sets.
        const LookColours colours = CMFCVisualManager::GetInstance().GetLook();
        for (const auto& [bar, area] : bars) {
            const TextOnBar text = MeasureText(screen, area);
            EXPECT_GE(text.contrast, 4.5)
                << bar << " of look " << look << ": " << Html(text.text) << " on " << Html(text.background);
            EXPECT_TRUE(SameColour(text.background, colours.barFace))
                << bar << " of look " << look << ": " << Html(text.background) << " for " << Html(colours.barFace);
            EXPECT_TRUE(SameColour(text.text, colours.barText))
                << bar << " of look " << look << ": " << Html(text.text) << " for " << Html(colours.barText);
        }
        // The size grip in the status bar's corner sits on the bar's own face.
        const wxRect status = m_frame->GetStatusBar()->GetScreenRect();
        const wxRect grip(status.GetRight() - status.height + 1, status.y, status.height, status.height);
        const wxColour gripFace = MeasureText(screen, grip).background;
        EXPECT_TRUE(SameColour(gripFace, colours.barFace))
            << "size grip of look " << look << ": " << Html(gripFace) << " for " << Html(colours.barFace);
    }
}

// The captions of the active tab and of the other one, each on its own tab's colour.
TEST_F(LookTest, EveryMenuLookKeepsTheTabCaptionsReadable)
{
    for (const int look : kMenuLooks) {
        Choose(look);
        const wxImage screen = Screen(wxString::Format("look-tabs-%d", look));
        ASSERT_TRUE(screen.IsOk());
        int measured = 0;
        for (wxWindow* child : m_frame->GetNotebook()->GetChildren()) {
            auto* tabs = dynamic_cast<wxAuiTabCtrl*>(child);
            if (tabs == nullptr || !tabs->IsShown())
                continue;
            for (std::size_t i = 0; i < tabs->GetPageCount(); ++i) {
                const wxAuiNotebookPage& page = tabs->GetPage(i);
                // Inside the outline, clear of a slanted edge and of the lit line along the top.
                const wxRect tab(tabs->ClientToScreen(page.rect.GetPosition()), page.rect.GetSize());
                const wxRect inside(tab.x + tab.height / 2 + 2, tab.y + 6, tab.width - tab.height / 2 - 6,
                                    tab.height - 9);
                const TextOnBar text = MeasureText(screen, inside);
                EXPECT_GE(text.contrast, 4.5) << "tab " << i << (page.active ? " (active)" : "") << " of look " << look
                                              << ": " << Html(text.text) << " on " << Html(text.background);
                ++measured;
            }
        }
        EXPECT_EQ(measured, 2) << look;
    }
}

// Leaves build/screenshots/look-*.png to be looked at.
TEST_F(LookTest, EveryMenuLookDrawsTheTabAreaDifferentlyAndTheDefaultIsWindows2000)
{
    const wxImage initial = TabArea("look-default");
    std::vector<wxImage> shots;
    for (const int look : kMenuLooks) {
        Choose(look);
        shots.push_back(TabArea(wxString::Format("look-%d", look)));
        ASSERT_TRUE(shots.back().IsOk());
    }
    auto same = [](const wxImage& a, const wxImage& b) {
        if (a.GetSize() != b.GetSize())
            return false;
        for (int y = 0; y < a.GetHeight(); ++y)
            for (int x = 0; x < a.GetWidth(); ++x)
                if (!SameColour(PixelAt(a, x, y), PixelAt(b, x, y)))
                    return false;
        return true;
    };
    EXPECT_TRUE(same(initial, shots[0])) << "the default look differs from Windows 2000";
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_FALSE(same(shots[i], shots[j])) << kMenuLooks[i] << " and " << kMenuLooks[j] << " look the same";
}

// The keyboard's place, drawn on the active tab while the strip has it and round the dialog
// bar while the bar has it, stands out at least 3:1 from the face it is drawn on in every look,
// WCAG 2's least for what a user has to find. Leaves build/screenshots/focus-*.png to be looked at.
TEST_F(LookTest, EveryMenuLookDrawsTheKeyboardsPlaceThreeToOneFromItsFace)
{
    for (const int look : kMenuLooks) {
        Choose(look);
        wxAuiTabCtrl* tabs = TabStrip();
        wxPanel* bar = m_frame->GetDialogBarBand();
        ASSERT_NE(tabs, nullptr);
        const wxImage tabsWithout = TabArea(wxString::Format("focus-%d-none-tabs", look));
        const wxImage barWithout = Unmarked(*bar, wxString::Format("focus-%d-none-bar", look));
        const wxImage tabsWith = Marked(*tabs, tabsWithout, wxString::Format("focus-%d-tabs", look));
        const wxImage barWith = Marked(*bar, barWithout, wxString::Format("focus-%d-bar", look));
        ASSERT_TRUE(tabsWithout.IsOk() && barWithout.IsOk() && tabsWith.IsOk() && barWith.IsOk());
        const struct {
            const char* where;
            Mark mark;
            wxColour face;  // what the look paints there
        } marks[] = {
            {"tab strip", MarkBetween(tabsWithout, tabsWith),
             MostCommonColour(tabsWithout, tabs->GetPage(static_cast<std::size_t>(tabs->GetActivePage())).rect)},
            {"dialog bar", MarkBetween(barWithout, barWith),
             MostCommonColour(barWithout, wxRect(barWithout.GetSize()))},
        };
        for (const auto& [where, mark, face] : marks) {
            ASSERT_TRUE(mark.colour.IsOk()) << "no mark on the " << where << " of look " << look;
            EXPECT_TRUE(SameColour(mark.face, face))
                << where << " of look " << look << ": drawn on " << Html(mark.face) << ", not on " << Html(face);
            EXPECT_GE(Contrast(mark.colour, mark.face), 3.0)
                << where << " of look " << look << ": " << Html(mark.colour) << " on " << Html(mark.face) << ", "
                << Contrast(mark.colour, mark.face) << ":1";
        }
    }
}

}  // namespace
