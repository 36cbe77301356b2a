#include "desktop/Workspace.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <optional>
#include <string>

namespace {

std::string Text(const wxRect& r)
{
    return std::to_string(r.width) + "x" + std::to_string(r.height) + "+" + std::to_string(r.x) + "+" +
           std::to_string(r.y);
}

// Two displays side by side, each with a panel along its top.
const std::vector<CWorkspace::Display> kDisplays = {
    {wxRect(0, 0, 1280, 1024), wxRect(0, 30, 1280, 994)},
    {wxRect(1280, 0, 1920, 1080), wxRect(1280, 30, 1920, 1050)},
};

struct FitCase {
    const char* name;
    wxRect saved;
    std::optional<wxRect> fitted;
};

class FitToDisplays : public testing::TestWithParam<FitCase> {};

TEST_P(FitToDisplays, KeepsTheWindowOnScreen)
{
    const FitCase& c = GetParam();
    const std::optional<wxRect> fitted = CWorkspace::FitToDisplays(c.saved, kDisplays);
    ASSERT_EQ(fitted.has_value(), c.fitted.has_value()) << (fitted ? Text(*fitted) : "none");
    if (fitted) {
        EXPECT_EQ(Text(*fitted), Text(*c.fitted));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, FitToDisplays,
    testing::Values(FitCase{"OnTheFirstDisplay", wxRect(100, 80, 900, 600), wxRect(100, 80, 900, 600)},
                    FitCase{"OnTheSecondDisplay", wxRect(1500, 100, 800, 600), wxRect(1500, 100, 800, 600)},
                    FitCase{"UnderThePanelMovedBelowIt", wxRect(100, 5, 900, 600), wxRect(100, 30, 900, 600)},
                    FitCase{"HangingOverTheBottomMovedUp", wxRect(100, 800, 900, 600), wxRect(100, 424, 900, 600)},
                    FitCase{"LargerThanTheDisplaysShrunkToTheOneUnderItsTitle", wxRect(0, 0, 3000, 2000),
                            wxRect(1280, 30, 1920, 1050)},
                    FitCase{"TallerThanTheDisplayFitted", wxRect(10, 40, 900, 2000), wxRect(10, 30, 900, 994)},
                    FitCase{"TitleOffEveryDisplayRefused", wxRect(-2000, 100, 900, 600), std::nullopt},
                    FitCase{"BelowEveryDisplayRefused", wxRect(100, 1100, 900, 600), std::nullopt},
                    FitCase{"TooSmallRefused", wxRect(100, 100, 150, 100), std::nullopt},
                    FitCase{"FarOffRefused", wxRect(-2147483000, 2147483000, 900, 600), std::nullopt},
                    FitCase{"AbsurdSizeRefused", wxRect(0, 0, 2000000, 600), std::nullopt}),
    [](const testing::TestParamInfo<FitCase>& param) { return std::string(param.param.name); });

TEST(Workspace, IsWrittenAndReadBackAndUnreadableEntriesGiveWayToDefaults)
{
    wxFileConfig config(wxString(), wxString(), wxString(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    CWorkspace written;
    written.placement = wxRect(60, 50, 900, 640);
    written.maximized = true;
    written.bars = "layout2|name=toolbar;|";
    written.statusBar = false;
    written.Write(config);
    const CWorkspace read = CWorkspace::Read(config);
    ASSERT_TRUE(read.placement.has_value());
    EXPECT_EQ(*read.placement, *written.placement);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.bars, written.bars);
    EXPECT_FALSE(read.statusBar);

    wxStringInputStream damaged("[Workspace]\nX=10\nY=banana\nWidth=900\nHeight=600\nMaximized=?\n");
    const wxFileConfig broken(damaged);
    const CWorkspace defaults = CWorkspace::Read(broken);
    EXPECT_FALSE(defaults.placement.has_value());
    EXPECT_FALSE(defaults.maximized);
    EXPECT_TRUE(defaults.statusBar);
}

TEST(Workspace, AFirstWindowIsCentredAndMadeToFit)
{
    EXPECT_EQ(CWorkspace::Centred(wxSize(1100, 800), wxRect(0, 30, 1280, 994)), wxRect(90, 127, 1100, 800));
    EXPECT_EQ(CWorkspace::Centred(wxSize(1100, 800), wxRect(0, 0, 1024, 600)), wxRect(0, 0, 1024, 600));
}

}  // namespace
