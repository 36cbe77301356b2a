// Both editions in view: the Window menu's command puts their windows side by side and back, and
// the next run opens them as the last one left them.
#include "AccessibilityBus.h"
#include "AppSession.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Each tab strip's tabs, by name, the strips from left to right.
std::vector<std::vector<std::string>> Groups(const std::vector<AccessibleNode>& tree)
{
    std::vector<std::pair<int, std::vector<std::string>>> strips;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].role != "page tab list" || !tree[i].Has("showing"))
            continue;
        std::vector<std::string> tabs;
        for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
            if (tree[j].depth == tree[i].depth + 1 && tree[j].role == "page tab")
                tabs.push_back(tree[j].name);
        strips.emplace_back(tree[i].x, tabs);
    }
    std::sort(strips.begin(), strips.end());
    std::vector<std::vector<std::string>> groups;
    for (const auto& strip : strips)
        groups.push_back(strip.second);
    return groups;
}

bool Checked(const std::vector<AccessibleNode>& tree)
{
    return std::any_of(tree.begin(), tree.end(), [](const AccessibleNode& node) {
        return node.role == "check menu item" && node.name.rfind("나란히 보기", 0) == 0 && node.Has("checked");
    });
}

const std::vector<std::vector<std::string>> kSideBySide = {{"오르반테"}, {"Orvante"}};
const std::vector<std::vector<std::string>> kTogether = {{"오르반테", "Orvante"}};

class SideBySide : public AppSession {
protected:
    void StartAndWait(const AccessibilityBus& bus)
    {
        ASSERT_TRUE(Start({}, bus.Wrapper()));
        ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/game/"), m_from), 0);
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), m_from), 0);
        ASSERT_GE(WaitForTrace("mirroring armed"), 0);
    }

    // Waits until the windows are grouped as `groups` and the menu item checked as `checked`.
    void ExpectLayout(const AccessibilityBus& bus, const std::vector<std::vector<std::string>>& groups, bool checked,
                      const std::string& what)
    {
        const auto holds = [&](const std::vector<AccessibleNode>& t) {
            return Groups(t) == groups && Checked(t) == checked;
        };
        EXPECT_TRUE(holds(bus.WaitForTree(m_pid, holds, what)));
    }

    std::size_t m_from = 0;
};

// Ctrl+Shift+B puts the Korean window on the left and the English one on the right, each in a
// group of its own, and back; the menu item's mark follows; the tab keys go from side to side;
// a new document joins the left; a restart opens them side by side again, the English one half a
// second after the Korean.
TEST_F(SideBySide, TheCommandPutsTheEditionsSideBySideAndBackAndARestartKeepsIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_NO_FATAL_FAILURE(StartAndWait(bus));
    ExpectLayout(bus, kTogether, false, "both tabs in one strip");

    Keys({"ctrl+shift+b"});
    ExpectLayout(bus, kSideBySide, true, "the Korean window left, the English one right");
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    Keys({"ctrl+Tab"});
    EXPECT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));

    Keys({"ctrl+shift+b"});
    ExpectLayout(bus, kTogether, false, "both tabs in one strip again");
    Keys({"ctrl+shift+b"});
    ExpectLayout(bus, kSideBySide, true, "side by side again");
    // A third document opened from the right-hand side joins the left-hand group.
    if (ActiveWindowTitle() != "Orvante - ORVANTE")
        Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    Keys({"ctrl+n"});
    ExpectLayout(bus, {{"오르반테", "Orvante"}, {"Orvante"}}, true, "the new document with the Korean one");

    Stop();
    m_from = ReadSiteLog().size();
    ASSERT_NO_FATAL_FAILURE(StartAndWait(bus));
    ExpectLayout(bus, kSideBySide, true, "side by side after the restart");
}

}  // namespace
