// The program as Orca, the screen reader, presents it in a Korean session: what it says as each
// key moves the keyboard.
#include "ScreenReader.h"
#include "AccessibilityBus.h"
#include "AppSession.h"

#include <memory>
#include <string>
#include <vector>

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Orca speaks a role in the session's language.
bool SaysRole(const std::string& utterance, const std::string& korean, const std::string& english)
{
    return Contains(utterance, korean) || Contains(utterance, english);
}

// A page, by its title or its tab's name: no role said, and not the frame that holds it.
std::function<bool(const std::string&)> Page(const std::string& name)
{
    return [name](const std::string& said) {
        return said.rfind(name, 0) == 0 && !Contains(said, "ORVANTE") && !SaysRole(said, "탭", "tab");
    };
}

std::function<bool(const std::string&)> Tab(const std::string& name)
{
    return
        [name](const std::string& said) { return said.rfind(name, 0) == 0 && SaysRole(said, "페이지 탭", "page tab"); };
}

// What no key may make Orca say: an object with nothing to name it, one it calls disabled, or a
// bar that is not shown.
void ExpectNothingUnnamedOrHidden(const std::vector<std::string>& said)
{
    for (const std::string& utterance : said) {
        EXPECT_NE(utterance.rfind("패널", 0), 0u) << utterance;
        EXPECT_NE(utterance.rfind("panel", 0), 0u) << utterance;
        EXPECT_FALSE(SaysRole(utterance, "비활성화", "grayed")) << utterance;
        EXPECT_NE(utterance.rfind("정보.", 0), 0u) << utterance;  // the notice bar, by its kind
    }
}

class ScreenReaderSession : public AppSession {
protected:
    // Starts Orca, then the program in a Korean session on Orca's bus, and waits until both start
    // pages have loaded and Orca has named the page shown, the English one opened last.
    void ListenAndStart()
    {
        ASSERT_TRUE(m_bus.IsRunning()) << m_bus.Failure();
        m_orca = std::make_unique<ScreenReader>(m_bus, "ko_KR.UTF-8");
        ASSERT_TRUE(m_orca->IsRunning()) << m_orca->Failure();
        std::vector<std::string> session = m_bus.Wrapper();
        session.insert(session.begin() + 1, {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANGUAGE"});
        session.push_back("LANG=ko_KR.UTF-8");
        ASSERT_TRUE(Start({}, session));
        ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/game/")), 0);
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
        m_started = m_orca->WaitToSay(Page("Orvante"), "the English page", 0);
        ASSERT_FALSE(m_started.empty());
    }

    AccessibilityBus m_bus;
    std::unique_ptr<ScreenReader> m_orca;
    std::vector<std::string> m_started;  // what Orca said up to the page shown
};

// Each key that moves the keyboard moves what Orca presents to a named place: switching tabs
// from a page names the page shown, F6 the tab on the strip and then the page, the arrow keys on
// the strip each tab, and the end of a menu or of the About box the page again.
TEST_F(ScreenReaderSession, OrcaNamesWhereEachKeyTakesTheKeyboard)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    // At the start the keyboard is in the page shown.
    ASSERT_NO_FATAL_FAILURE(ListenAndStart());
    ExpectNothingUnnamedOrHidden(m_started);
    const ScreenReader& orca = *m_orca;

    const struct {
        std::vector<std::string> keys;
        std::function<bool(const std::string&)> says;
        const char* what;
    } steps[] = {
        {{"ctrl+Tab"}, Page("오르반테"), "the Korean page"},
        {{"ctrl+Page_Down"}, Page("Orvante"), "the English page"},
        {{"ctrl+F6"}, Page("오르반테"), "the Korean page"},
        {{"F6"}, Tab("오르반테"), "the Korean page's tab"},
        {{"Right"}, Tab("Orvante"), "the English page's tab"},
        {{"Left"}, Tab("오르반테"), "the Korean page's tab"},
        {{"ctrl+Tab"}, Tab("Orvante"), "the English page's tab"},
        {{"F6"}, Page("Orvante"), "the English page"},
        // Orca says nothing of the first menu opened in a run, which is GTK's own; what follows a
        // menu's end is the program's.
        {{"alt+f", "Escape", "alt+f"}, [](const std::string& s) { return Contains(s, "파일"); }, "the File menu"},
        {{"Escape"}, Page("Orvante"), "the English page again"},
        {{"alt+h", "a"}, [](const std::string& s) { return Contains(s, "ORVANTE 정보"); }, "the About box"},
        {{"Escape"}, Page("Orvante"), "the English page again"},
        // Tab's stops: the tab strip, the dialog bar by its text, and back over the tabs into the page.
        {{"F6"}, Tab("Orvante"), "the English page's tab"},
        {{"shift+Tab"}, [](const std::string& s) { return s.rfind("TODO: 대화 상자 막대", 0) == 0; }, "the dialog bar"},
        {{"Tab"}, Tab("Orvante"), "the English page's tab"},
        {{"Tab"}, Page("Orvante"), "the English page"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.keys.front());
        const std::size_t from = orca.Said().size();
        Keys(step.keys);
        const std::vector<std::string> said = orca.WaitToSay(step.says, step.what, from);
        ASSERT_FALSE(said.empty());
        ExpectNothingUnnamedOrHidden(said);
    }
}

// With the two editions side by side, a tab that takes the keyboard says which side it is on.
TEST_F(ScreenReaderSession, OrcaSaysWhichSideATabIsOnWhenTheEditionsAreSideBySide)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(ListenAndStart());
    const ScreenReader& orca = *m_orca;

    const auto side = [](const std::string& name) {
        return [name](const std::string& said) { return said.rfind(name, 0) == 0; };
    };
    const struct {
        std::vector<std::string> keys;
        const char* tab;
        std::function<bool(const std::string&)> says;
        const char* what;
    } steps[] = {
        {{"ctrl+shift+b", "F6"}, "Orvante", side("오른쪽 탭"), "the right-hand side"},
        {{"ctrl+Tab", "F6"}, "오르반테", side("왼쪽 탭"), "the left-hand side"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t from = orca.Said().size();
        Keys(step.keys);
        const std::vector<std::string> said = orca.WaitToSay(step.says, step.what, from);
        ASSERT_GE(said.size(), 2u);
        EXPECT_TRUE(Tab(step.tab)(said[said.size() - 2])) << said[said.size() - 2];
        ExpectNothingUnnamedOrHidden(said);
    }
}

}  // namespace
