#include "GuiTest.h"
#include "MainFrameFixture.h"

#include "platform/MFCVisualManagerOffice2007.h"
#include "platform/MFCVisualManagerWindows.h"
#include "platform/MFCVisualManagerWindows7.h"
#include "res/EmbeddedFiles.h"
#include "res/Resource.h"
#include "shell/MainFrame.h"

#include <gtest/gtest.h>

#include <wx/aui/auibar.h>
#include <wx/aui/auibook.h>
#include <wx/image.h>
#include <wx/menu.h>

#include <cstring>
#include <memory>

namespace {

using namespace std::chrono_literals;

constexpr int kMenuLooks[] = {ID_LOOK_WIN2000,         ID_LOOK_OFFICEXP,         ID_LOOK_WINXP,
                              ID_LOOK_OFFICE2003,      ID_LOOK_VS2005,           ID_LOOK_VS2008,
                              ID_LOOK_OFFICE2007_BLUE, ID_LOOK_OFFICE2007_BLACK, ID_LOOK_OFFICE2007_SILVER,
                              ID_LOOK_OFFICE2007_AQUA};

EmbeddedFile WithoutBlackStyle(const char* name)
{
    return std::strcmp(name, "BLACK_IDX_OFFICE2007_STYLE") == 0 ? EmbeddedFile{} : FindEmbeddedFile(name);
}

class LookTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        OpenFrameAndLetItSettle();
        // A second document gives the first tab a neighbour.
        m_manager->CreateDocument(wxString(), wxDOC_NEW);
        PumpEvents(500ms);
    }

    void Choose(int look)
    {
        wxCommandEvent command(wxEVT_MENU, look);
        m_frame->ProcessWindowEvent(command);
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

    // The tab strip as the screen shows it: not the pages, which change as they load, nor the
    // bands' labels, which GTK greys whenever the window is not the focused one.
    wxImage TabArea(const wxString& name)
    {
        PumpEvents(300ms);
        wxRect area;
        for (wxWindow* child : m_frame->GetNotebook()->GetChildren())
            if (dynamic_cast<wxAuiTabCtrl*>(child) != nullptr && child->IsShown())
                area = child->GetScreenRect();
        return wxImage(SaveScreenshot(name, area), wxBITMAP_TYPE_PNG);
    }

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
    ASSERT_TRUE(WaitUntil([&] { return m_frame->GetMenuBar()->GetMenuCount() == 3u; }));
    Choose(ID_LOOK_OFFICEXP);
    EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_LOOK_OFFICEXP});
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
    PumpEvents(200ms);
    *paints = 0;
    Choose(ID_LOOK_VS2005);
    PumpEvents(200ms);
    EXPECT_GT(*paints, 0);
    EXPECT_EQ(MarkedLooks(), std::vector<int>{ID_LOOK_VS2005});
}

TEST_F(LookTest, SilverIsColourStyleThreeAndAquaTwo)
{
    Choose(ID_LOOK_OFFICE2007_SILVER);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), 3);
    Choose(ID_LOOK_OFFICE2007_AQUA);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), 2);
    Choose(ID_LOOK_OFFICE2007_BLACK);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), 1);
    Choose(ID_LOOK_OFFICE2007_BLUE);
    EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), 0);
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
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth() * a.GetHeight() * 3)) == 0;
    };
    EXPECT_TRUE(same(initial, shots[0])) << "the default look differs from Windows 2000";
    for (std::size_t i = 0; i < shots.size(); ++i)
        for (std::size_t j = i + 1; j < shots.size(); ++j)
            EXPECT_FALSE(same(shots[i], shots[j])) << kMenuLooks[i] << " and " << kMenuLooks[j] << " look the same";
}

}  // namespace
