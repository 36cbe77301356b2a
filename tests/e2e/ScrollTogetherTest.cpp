// The two editions' pages scrolled together: the user's scroll of either page, by the wheel or
// the keys, takes the other to the same part of the text, side by side or in tabs; a page's
// own scrolling is followed by nothing.
#include "AppSession.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// What a long article reported once its scrolling had rested (see the stand-in site).
struct Rest {
    int at = 0;  // the part at the top of its view
    int top = 0;
    std::size_t index = 0;  // in the site's log
};

std::map<std::string, std::string> QueryOf(const std::string& path)
{
    std::map<std::string, std::string> fields;
    std::size_t at = path.find('?');
    while (at != std::string::npos) {
        const std::size_t end = path.find('&', at + 1);
        const std::string field = path.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        const std::size_t equals = field.find('=');
        if (equals != std::string::npos)
            fields[field.substr(0, equals)] = field.substr(equals + 1);
        at = end;
    }
    return fields;
}

class ScrollTogether : public AppSession {
protected:
    // Starts the program and takes both tabs to the long article from the English one.
    void StartOnTheArticle()
    {
        ASSERT_TRUE(Start());
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
        ASSERT_GE(WaitForTrace("mirroring armed"), 0);
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        FollowLink(10);
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/article/"), from), 0);
        ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/article/"), from), 0);
    }

    // The rests of the article on `host` reported from the log's `from` on, oldest first.
    static std::vector<Rest> Rests(const std::string& host, std::size_t from)
    {
        std::vector<Rest> rests;
        const std::vector<LoggedRequest> log = ReadSiteLog();
        for (std::size_t i = from; i < log.size(); ++i)
            if (log[i].host == host && log[i].path.rfind("/beacon?part=", 0) == 0) {
                const std::map<std::string, std::string> query = QueryOf(log[i].path);
                rests.push_back({std::atoi(query.at("at").c_str()), std::atoi(query.at("top").c_str()), i});
            }
        return rests;
    }

    // The next rest of the article on `host` reported from the log's `from` on.
    static std::optional<Rest> NextRest(const std::string& host, std::size_t from)
    {
        std::vector<Rest> rests;
        WaitFor([&] { return !(rests = Rests(host, from)).empty(); }, std::chrono::seconds(15));
        return rests.empty() ? std::nullopt : std::optional<Rest>(rests.front());
    }

    // Turns the wheel `clicks` times down over the page at `fraction` of the window's width.
    static void Wheel(double fraction, int clicks)
    {
        const Geometry g = ActiveWindowGeometry();
        std::system(("xdotool mousemove " + std::to_string(g.x + static_cast<int>(g.width * fraction)) + " " +
                     std::to_string(g.y + g.height * 2 / 3) + " click --repeat " + std::to_string(clicks) +
                     " --delay 30 5")
                        .c_str());
    }

    // Both pages came to rest at the same part, at least `least` down, after `from`.
    void ExpectSamePart(std::size_t from, int least, const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::optional<Rest> korean = NextRest(KoreanHost(), from);
        const std::optional<Rest> english = NextRest(EnglishHost(), from);
        ASSERT_TRUE(korean && english) << "both pages were scrolled";
        EXPECT_GE(korean->at, least);
        EXPECT_EQ(korean->at, english->at) << "Korean at " << korean->top << " px, English at " << english->top;
    }
};

// Side by side: the wheel over the Korean page and the keys in the English one each take the
// other page to the part they reached, where the same fraction of the page would lie in
// another part; a page scrolling itself takes nothing along, and the user's next scroll of the
// other page is followed from where that one stands.
TEST_F(ScrollTogether, EitherSideTakesTheOtherToTheSamePartAndAPagesOwnScrollingNothing)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartOnTheArticle());
    Keys({"ctrl+shift+b"});
    ASSERT_GE(WaitForTrace("side by side"), 0);

    std::size_t from = ReadSiteLog().size();
    Wheel(0.25, 12);
    ASSERT_NO_FATAL_FAILURE(ExpectSamePart(from, 2, "the wheel over the Korean page"));

    from = ReadSiteLog().size();
    Keys({"Next", "Next", "Next", "Next"});
    ASSERT_NO_FATAL_FAILURE(ExpectSamePart(from, 2, "Page Down in the English page"));

    from = ReadSiteLog().size();
    Keys({"Home"});
    const std::optional<Rest> home = NextRest(EnglishHost(), from);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->top, 0);
    const std::optional<Rest> korean = NextRest(KoreanHost(), from);
    ASSERT_TRUE(korean);
    EXPECT_EQ(korean->top, 0) << "Home in the English page takes the Korean one to its top";

    // The Korean page scrolls itself to its fourth part; the English page stays at its top,
    // and the wheel over it then takes the Korean page back to the English page's part.
    from = ReadSiteLog().size();
    FollowLink(1);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/article/?self=ko"), from), 0);
    const std::optional<Rest> itself = NextRest(KoreanHost(), from);
    ASSERT_TRUE(itself);
    EXPECT_EQ(itself->at, 4);
    from = ReadSiteLog().size();
    Wheel(0.75, 2);
    const std::optional<Rest> english = NextRest(EnglishHost(), from);
    ASSERT_TRUE(english);
    EXPECT_EQ(english->at, 1) << "the English page was left where it was";
    const std::optional<Rest> back = NextRest(KoreanHost(), from);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at, 1);
}

// In one tab strip, the page behind is scrolled along too, and shows the part once its tab is
// shown; with the Window menu's item off, nothing follows, and the profile keeps it off.
TEST_F(ScrollTogether, ThePageBehindIsAtItsPlaceWhenShownAndTheMenuItemTurnsItOff)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartOnTheArticle());
    // Page Down until the English page is past its first part; how far one goes depends on the
    // fonts.
    std::size_t from = ReadSiteLog().size();
    std::optional<Rest> english;
    for (int presses = 0; presses < 12 && (!english || english->at < 2); ++presses) {
        Keys({"Next"});
        english = NextRest(EnglishHost(), english ? english->index + 1 : from);
        ASSERT_TRUE(english);
    }
    ASSERT_GE(english->at, 2);
    Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    // The page behind may have told rests on the way; the last one is where it stands.
    std::vector<Rest> korean;
    const bool there =
        WaitFor([&] { return !(korean = Rests(KoreanHost(), from)).empty() && korean.back().at == english->at; },
                std::chrono::seconds(15));
    EXPECT_TRUE(there) << "the Korean page is at part " << (korean.empty() ? 0 : korean.back().at)
                       << ", the English at " << english->at;

    Keys({"alt+w", "y"});
    ASSERT_TRUE(FocusPage());
    from = ReadSiteLog().size();
    Keys({"Home"});
    const std::optional<Rest> top = NextRest(KoreanHost(), from);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->top, 0);
    Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_TRUE(FocusPage());
    const std::size_t shown = ReadSiteLog().size();
    Keys({"Prior"});
    const std::optional<Rest> up = NextRest(EnglishHost(), shown);
    ASSERT_TRUE(up);
    EXPECT_GT(up->top, 0) << "the English page was not taken to the top along with the Korean one";

    Stop();
    std::ifstream profile(ProfilePath());
    const std::string kept((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_NE(kept.find("ScrollTogether=0"), std::string::npos) << kept;
}

}  // namespace
