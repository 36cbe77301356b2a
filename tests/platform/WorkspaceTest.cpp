/*
 * Checks how CWorkspace keeps a window's placement and state between runs, without opening a
 * window. One table passes saved rectangles to FitToDisplays over two made-up displays. The other
 * sends configuration text through Read and Write and searches the result. Configurations live in
 * memory streams, so no test touches a file. The displays are constants, so the results do not
 * depend on the screen of the machine.
 */
#include "desktop/Workspace.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/sstream.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Rectangles are compared as text so that a failure shows readable numbers, such as
// 900x600+100+80.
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
    // None means that the saved place is refused altogether, not moved.
    std::optional<wxRect> fitted;
};

class FitToDisplays : public testing::TestWithParam<FitCase> {};

TEST_P(FitToDisplays, KeepsTheWindowOnScreen)
{
    const FitCase& c = GetParam();
    // The first rectangle of each display is its whole area and the second what its panel leaves
    // free; windows are fitted into the second.
    const std::optional<wxRect> fitted = CWorkspace::FitToDisplays(c.saved, kDisplays);
    // Fatal, so that neither side is dereferenced below unless both hold a rectangle.
    ASSERT_EQ(fitted.has_value(), c.fitted.has_value()) << (fitted ? Text(*fitted) : "none");
    if (fitted) {
        EXPECT_EQ(Text(*fitted), Text(*c.fitted));
    }
}

// The first display's free area ends at 30 + 994 = 1024, so a window 600 high that starts at 800
// moves up to 1024 - 600 = 424. One of 3000 by 2000 has 1280 pixels of its top edge over the first
// display and 1720 over the second, and shrinks to the second's free area. At y 1100 a window
// starting at x 100 is below the first display and left of the second, so it is refused.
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
    // Held in memory: a config of no name would be saved over the home folder itself.
    wxStringInputStream nothing(wxString{});
    wxFileConfig config(nothing);
    CWorkspace written;
    // Lies wholly inside the first display's free area, so reading has no reason to move it and
    // the rectangles can be compared exactly.
    written.placement = wxRect(60, 50, 900, 640);
    written.maximized = true;
    written.bars = "layout2|name=toolbar;|";
    written.statusBar = false;
    written.Write(config);
    const CWorkspace read = CWorkspace::Read(config, kDisplays);
    ASSERT_TRUE(read.placement.has_value());
    EXPECT_EQ(*read.placement, *written.placement);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.bars, written.bars);
    EXPECT_FALSE(read.statusBar);

    // One bad coordinate discards the whole placement, although the other three numbers are good.
    // The status bar has no entry here and defaults to shown, while the unreadable maximised state
    // defaults to off.
    wxStringInputStream damaged("[Workspace]\nX=10\nY=banana\nWidth=900\nHeight=600\nMaximized=?\n");
    wxFileConfig broken(damaged);
    const CWorkspace defaults = CWorkspace::Read(broken, kDisplays);
    EXPECT_FALSE(defaults.placement.has_value());
    EXPECT_FALSE(defaults.maximized);
    EXPECT_TRUE(defaults.statusBar);
}

// The profile after a run that read `text` and wrote back what it read.
std::string WrittenBack(const std::string& text, CWorkspace& read)
{
    wxStringInputStream in(wxString::FromUTF8(text));
    wxFileConfig config(in);
    read = CWorkspace::Read(config, kDisplays);
    // Writes into the configuration that was read, so a bad entry would still be in the text if
    // Write neither replaced nor removed it.
    read.Write(config);
    wxStringOutputStream written;
    config.Save(written);
    return written.GetString().utf8_string();
}

struct ReadCase {
    const char* name;
    std::string entries;  // of [Workspace], after a placement on the first display
    std::optional<wxRect> placement;
    bool maximized;
    bool statusBar;
    std::vector<std::string> absent;  // values that are not written back
};

// The same placement as the entries below, and one that fits the first display unchanged.
const wxRect kSaved(100, 80, 900, 600);
const std::string kSavedEntries = "X=100\nY=80\nWidth=900\nHeight=600\n";

class ReadChecked : public testing::TestWithParam<ReadCase> {};

// Each value read is one a run could have written, or it counts as absent and is never written
// back: the next run starts from what this one really used.
TEST_P(ReadChecked, ValuesOutOfRangeCountAsAbsentAndAreNeverWrittenBack)
{
    const ReadCase& c = GetParam();
    CWorkspace read;
    // Fills `read` as well as returning the text, so both halves of the test look at the same run.
    const std::string written = WrittenBack("[Workspace]\n" + c.entries, read);
    ASSERT_EQ(read.placement.has_value(), c.placement.has_value()) << written;
    if (read.placement) {
        EXPECT_EQ(Text(*read.placement), Text(*c.placement));
    }
    EXPECT_EQ(read.maximized, c.maximized);
    EXPECT_EQ(read.statusBar, c.statusBar);
    // Each value is searched for in the whole text, so a case names enough of it to be unique:
    // "=2" cannot match a number that merely contains a 2.
    for (const std::string& value : c.absent)
        EXPECT_EQ(written.find(value), std::string::npos) << value << " in\n" << written;
    // The state is written in every case, as 0 or 1: an entry of -7 comes back as Maximized=0.
    EXPECT_NE(written.find(c.maximized ? "Maximized=1" : "Maximized=0"), std::string::npos) << written;
}

// A placement counts as a whole: with "top" for Y, the good X=100 and Height=600 must vanish from
// the file too. A bad Maximized or StatusBar leaves the placement alone. The last case is out of
// place but not out of range, so it is fitted from y 800 to 424 and not dropped.
INSTANTIATE_TEST_SUITE_P(
    Entries, ReadChecked,
    testing::Values(
        ReadCase{"AsWritten", kSavedEntries + "Maximized=1\nStatusBar=0\n", kSaved, true, false, {}},
        ReadCase{"NegativeMaximizedIsNotMaximised", kSavedEntries + "Maximized=-7\n", kSaved, false, true, {"-7"}},
        ReadCase{"MaximizedTwoIsNotMaximised", kSavedEntries + "Maximized=2\n", kSaved, false, true, {"=2"}},
        ReadCase{"WordForMaximizedIsNotMaximised", kSavedEntries + "Maximized=yes\n", kSaved, false, true, {"yes"}},
        ReadCase{"StatusBarOutOfRangeShows", kSavedEntries + "StatusBar=-1\n", kSaved, false, true, {"=-1"}},
        ReadCase{"HugePosition",
                 "X=99999999999\nY=80\nWidth=900\nHeight=600\n",
                 std::nullopt,
                 false,
                 true,
                 {"99999999999", "Y=80", "Width=900"}},
        ReadCase{"FarOffScreenToTheLeft",
                 "X=-50000\nY=80\nWidth=900\nHeight=600\n",
                 std::nullopt,
                 false,
                 true,
                 {"-50000", "Width=900"}},
        ReadCase{"PositionNoNumber",
                 "X=100\nY=top\nWidth=900\nHeight=600\n",
                 std::nullopt,
                 false,
                 true,
                 {"top", "X=100", "Height=600"}},
        ReadCase{"NegativeSize", "X=100\nY=80\nWidth=-900\nHeight=600\n", std::nullopt, false, true, {"-900", "X=100"}},
        ReadCase{"HalfAPlacement", "X=100\nY=80\n", std::nullopt, false, true, {"X=100", "Y=80"}},
        ReadCase{"HangingOverTheBottomReadAsFitted",
                 "X=100\nY=800\nWidth=900\nHeight=600\n",
                 wxRect(100, 424, 900, 600),
                 false,
                 true,
                 {}}),
    [](const testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

TEST(Workspace, AFirstWindowIsCentredAndMadeToFit)
{
    // Half of the spare room goes to each side: (1280 - 1100) / 2 = 90 across, and 30 + (994 -
    // 800) / 2 = 127 down, counted from the area's own corner.
    EXPECT_EQ(CWorkspace::Centred(wxSize(1100, 800), wxRect(0, 30, 1280, 994)), wxRect(90, 127, 1100, 800));
    // Too large both ways, so the size is cut to the area and no room is left to centre in.
    EXPECT_EQ(CWorkspace::Centred(wxSize(1100, 800), wxRect(0, 0, 1024, 600)), wxRect(0, 0, 1024, 600));
}

}  // namespace
