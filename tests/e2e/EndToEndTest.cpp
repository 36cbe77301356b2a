#include "AccessibilityBus.h"
#include "AppSession.h"
#include "ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace {

using namespace std::chrono_literals;

// Colour of the first document tab (the Korean one) while it is not the active tab.
constexpr char kFirstTabColour[] = "#94AFE6";

class EndToEnd : public AppSession {
protected:
    // Starts the program (through `wrapper`, when given) and waits until both start pages have
    // loaded and mirroring is armed.
    void StartAndArm(const std::vector<std::string>& wrapper = {})
    {
        ASSERT_TRUE(Start({}, wrapper));
        ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/game/")), 0);
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
        ASSERT_GE(WaitForTrace("mirroring armed"), 0);
    }

    void FocusKoreanTab()
    {
        ASSERT_TRUE(ClickTabOfColour(kFirstTabColour));
        ASSERT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    }

    // Starts the program and logs in on the Korean edition's host, which sets a cookie for a day.
    void LogIn()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndArm());
        ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        FollowLink(20);
        ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/login/"), from), 0);
    }

    // Starts the program again and has the Korean edition's page that reports its cookies say the
    // login's.
    void ExpectStillLoggedIn()
    {
        ASSERT_NO_FATAL_FAILURE(StartAndArm());
        ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        FollowLink(21);
        EXPECT_GE(WaitForRequest(KoreanHost(), "/beacon?cookie=orvante-login%3Dyes", from), 0);
    }

    // Follows the English tab's first link ("News") and waits until it is mirrored: whatever the
    // program would send into the Korean tab before that move has been sent by then.
    void MirrorEnglishNews(std::size_t from)
    {
        ASSERT_TRUE(FocusPage());
        FollowLink(1);
        ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", from), 0);
        ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/news/", from), 0);
    }

    static std::string Navigate(const std::string& host, const std::string& path)
    {
        return "navigate https://" + host + path;
    }

    // What `xprop` says of the window with id `window` about `property`: the text after its name.
    static std::string WindowProperty(const std::string& window, const std::string& property)
    {
        const std::string line = Output("xprop -id " + window + " " + property + " 2>/dev/null");
        const std::size_t value = line.find(" = ");
        return value != std::string::npos ? line.substr(value + 3) : line.substr(line.find(": ") + 2);
    }
};

// The program asks for the Korean start page first and for the English one after it; which of
// the two requests reaches the server first is for the network to decide, as two tabs of any
// browser would, and makes no difference to the reader.
TEST_F(EndToEnd, StartsWithTheKoreanPageAndOpensTheEnglishOneAfterIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_TRUE(Start());
    const int english = WaitForTrace(Navigate(EnglishHost(), "/en/game/"));
    const int korean = WaitForTrace(Navigate(KoreanHost(), "/ko/game/"));
    ASSERT_GE(english, 0);
    ASSERT_GE(korean, 0);
    EXPECT_LT(korean, english);
    EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/game/"), 0);
    EXPECT_GE(WaitForRequest(EnglishHost(), "/en/game/"), 0);
    // The English tab is the active one, and the frame's title names it first.
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    // Neither start page is mirrored: each edition's game page is asked for once, also after a
    // later move has been.
    ASSERT_GE(WaitForTrace("mirroring armed"), 0);
    ASSERT_NO_FATAL_FAILURE(MirrorEnglishNews(0));
    EXPECT_EQ(CountRequests("/ko/game/"), 1);
    EXPECT_EQ(CountRequests("/en/game/"), 1);
}

// Each tab asks for its pages in its edition's language, and its scripts read that language as
// the reader's, whatever the desktop's.
TEST_F(EndToEnd, EachTabSpeaksItsEditionsLanguageUnderAnyDesktopLanguage)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    for (const char* desktop : {"LANG=ko_KR.UTF-8", "LANG=C.UTF-8"}) {
        SCOPED_TRACE(desktop);
        const std::size_t from = ReadSiteLog().size();
        ASSERT_NO_FATAL_FAILURE(StartAndArm({"env", "-u", "LC_ALL", "-u", "LANGUAGE", desktop}));
        // The English tab is the active one: its language page, mirrored into the Korean tab.
        ASSERT_TRUE(FocusPage());
        FollowLink(8);
        EXPECT_GE(WaitForRequest(EnglishHost(), "/beacon?language=en-US&languages=en-US%2Cen&intl=en-US", from), 0);
        EXPECT_GE(WaitForRequest(KoreanHost(), "/beacon?language=ko-KR&languages=ko-KR%2Cko&intl=ko-KR", from), 0);
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        int korean = 0, english = 0;
        for (std::size_t i = from; i < requests.size(); ++i) {
            const LoggedRequest& request = requests[i];
            const bool fromKorean = request.host == KoreanHost();
            (fromKorean ? korean : english) += 1;
            EXPECT_EQ(request.acceptLanguage.rfind(fromKorean ? "ko-KR,ko" : "en-US,en", 0), 0u)
                << request.host << request.path << ": " << request.acceptLanguage;
        }
        EXPECT_GE(korean, 4);  // the start page, its report, the language page, its report
        EXPECT_GE(english, 4);
        Stop();
    }
}

// However the desktop's language is set, a start leaves no line on standard error that GLib's
// log format marks as a warning or a critical: each is a toolkit call the program made wrong. The
// desktop has a session bus, as desktops do: without one, the engine's D-Bus proxy says it found
// none.
TEST_F(EndToEnd, AStartUnderAnyDesktopLanguageWritesNoWarningOrCriticalOfTheToolkits)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    // "Gtk-CRITICAL **", "GLib-GObject-WARNING **", and "(ORVANTE:1): WARNING **" where a
    // message has no domain.
    const std::regex flagged(R"((-|: )(WARNING|CRITICAL) \*\*)");
    for (const char* desktop : {"LANG=ko_KR.UTF-8", "LANG=C.UTF-8"}) {
        SCOPED_TRACE(desktop);
        std::vector<std::string> wrapper = bus.Wrapper();
        wrapper.insert(wrapper.begin() + 1, {"-u", "LC_ALL", "-u", "LANGUAGE"});
        wrapper.push_back(desktop);
        ASSERT_NO_FATAL_FAILURE(StartAndArm(wrapper));
        std::istringstream lines(StandardError());
        std::string found;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, flagged))
                found += line + "\n";
        EXPECT_EQ(found, "");
        Stop();
    }
}

// A login on the Korean edition's host lasts into the next run.
TEST_F(EndToEnd, ALoginLastsIntoTheNextRun)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(LogIn());
    Stop();
    ExpectStillLoggedIn();
}

// A cookie file that is no database is set aside beside itself under the date, with one line on
// standard error that says so, and a new one takes its place: logins last into the next run
// again, and the toolkits complain of nothing.
TEST_F(EndToEnd, ADamagedCookieFileIsSetAsideAndLoginsLastAgain)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::filesystem::path folder = m_home + "/data/ORVANTE.AppID.NoVersion";
    std::filesystem::create_directories(folder);
    std::string noise(8192, '\0');
    std::mt19937 bytes(4);
    for (char& byte : noise)
        byte = static_cast<char>(bytes());
    std::ofstream(folder / "cookies.sqlite", std::ios::binary) << noise;

    ASSERT_NO_FATAL_FAILURE(LogIn());
    std::vector<std::filesystem::path> setAside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::regex_match(entry.path().filename().string(),
                             std::regex(R"(cookies\.sqlite\.damaged-\d{4}-\d{2}-\d{2})")))
            setAside.push_back(entry.path());
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(Contents(setAside[0].string()), noise);
    const std::string said = StandardError();
    EXPECT_EQ(Occurrences(said, "ORVANTE: "), 1) << said;
    EXPECT_EQ(Occurrences(said, setAside[0].filename().string() + "(으)로 옮겨 두고"), 1) << said;
    EXPECT_EQ(Occurrences(said, "not a database"), 0) << said;
    Stop();

    ExpectStillLoggedIn();
    const std::string saidNext = StandardError();
    EXPECT_EQ(Occurrences(saidNext, "ORVANTE: "), 0) << saidNext;
    EXPECT_EQ(Occurrences(saidNext, "not a database"), 0) << saidNext;
}

// A page that takes memory without end has its web process ended at the limit: the tab says so,
// and both tabs go on, the stopped one too.
TEST_F(EndToEnd, APageThatTakesMemoryWithoutEndIsStoppedAndBothTabsGoOn)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(22);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/hungry/"), from), 0);
    ASSERT_GE(WaitForTrace("process gone https://" + KoreanHost() + "/ko/hungry/: over its memory limit", 90s), 0);
    EXPECT_EQ(Occurrences(StandardError(), "ORVANTE:"), 0) << StandardError();

    // The English tab's next move is answered, and mirrored into the stopped one.
    const std::size_t next = ReadSiteLog().size();
    ASSERT_TRUE(ClickTabOfColour("#FFDB75"));  // the English tab, the palette's second colour
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    MirrorEnglishNews(next);
}

// The notice bars of the program's tabs whose text begins with `text`: the bar, then its label.
std::vector<std::pair<AccessibleNode, AccessibleNode>> NoticesSaying(const std::vector<AccessibleNode>& tree,
                                                                     const std::string& text)
{
    std::vector<std::pair<AccessibleNode, AccessibleNode>> found;
    for (std::size_t i = 0; i < tree.size(); ++i) {
        if (tree[i].role != "info bar")
            continue;
        for (std::size_t j = i + 1; j < tree.size() && tree[j].depth > tree[i].depth; ++j)
            if (tree[j].role == "label" && tree[j].name.rfind(text, 0) == 0)
                found.emplace_back(tree[i], tree[j]);
    }
    return found;
}

// A page that an edition lacks: where the user went there themselves nothing is said; the tab that
// was sent there in step says so, to the eye and to a screen reader, and its button, which the
// keyboard reaches, takes that tab back alone.
TEST_F(EndToEnd, APageMirroredIntoAnEditionThatLacksItSaysSoAndItsButtonTakesThatTabBackAlone)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_NO_FATAL_FAILURE(StartAndArm(bus.Wrapper()));
    // The English tab is the active one: its link to a page that the site has no more.
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(9);
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/gone/"), from), 0);
    const std::string gone = "https://" + KoreanHost() + "/ko/gone/";
    ASSERT_GE(WaitForTrace("complete " + gone + ": echo"), 0);

    // Said in the Korean tab, behind the English one; nothing in the English tab.
    const std::string said = "이 페이지는 한국어판 사이트에 없습니다: " + gone;
    const auto visible = [](const std::vector<AccessibleNode>& tree) {
        int n = 0;
        for (const auto& [bar, label] : NoticesSaying(tree, "이 페이지는"))
            n += bar.Has("visible") ? 1 : 0;
        return n;
    };
    const auto saidOnce = [&](const std::vector<AccessibleNode>& t) { return !NoticesSaying(t, said).empty(); };
    std::vector<AccessibleNode> tree = bus.WaitForTree(m_pid, saidOnce, "the Korean tab's notice");
    EXPECT_EQ(visible(tree), 1);
    auto notices = NoticesSaying(tree, said);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(notices[0].first.Has("visible"));
    EXPECT_FALSE(notices[0].first.Has("showing"));

    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const auto buttonOf = [&](const std::vector<AccessibleNode>& t) {
        AccessibleNode button;
        for (std::size_t i = 0; i < t.size(); ++i)
            if (t[i].role == "info bar" && t[i].Has("showing"))
                for (std::size_t j = i + 1; j < t.size() && t[j].depth > t[i].depth; ++j)
                    if (t[j].role == "push button" && t[j].name == "이전 페이지로" && t[j].Has("showing"))
                        button = t[j];
        return button;
    };
    const auto buttonShown = [&](const std::vector<AccessibleNode>& t) { return buttonOf(t).width > 0; };
    tree = bus.WaitForTree(m_pid, buttonShown, "the notice showing, with its button");
    notices = NoticesSaying(tree, said);
    ASSERT_EQ(notices.size(), 1u);
    const AccessibleNode bar = notices[0].first;
    const AccessibleNode button = buttonOf(tree);
    ASSERT_GT(button.width, 0);

    // On screen, inside the window, its text drawn: a shot for the reader, and the bar's colours.
    const Geometry window = ActiveWindowGeometry();
    EXPECT_GE(bar.x, window.x);
    EXPECT_GE(bar.y, window.y);
    EXPECT_LE(bar.x + bar.width, window.x + window.width);
    EXPECT_GT(bar.height, 10);
    const std::string folder = ORVANTE_SCREENSHOT_DIR;
    std::system(("mkdir -p '" + folder + "'").c_str());
    const std::string shot = folder + "/notice-page-missing.png";
    std::system(("import -window root -crop " + std::to_string(window.width) + "x" + std::to_string(window.height) +
                 "+" + std::to_string(window.x) + "+" + std::to_string(window.y) + " +repage '" + shot + "'")
                    .c_str());
    const std::string crop = std::to_string(bar.width) + "x" + std::to_string(bar.height) + "+" +
                             std::to_string(bar.x) + "+" + std::to_string(bar.y);
    EXPECT_GT(std::atoi(Output("import -window root -crop " + crop + " +repage -format %k info:").c_str()), 10)
        << "the notice's area is plain: no text drawn in it";

    // Its button is one of Tab's stops, after the tab strip; pressed with Enter, the Korean tab
    // goes back, and nothing is sent into the English one.
    const auto focused = [](const std::string& role, const std::string& name) {
        return [role, name](const std::vector<AccessibleNode>& t) {
            return std::any_of(t.begin(), t.end(), [&](const AccessibleNode& n) {
                return n.role == role && n.name == name && n.Has("focused");
            });
        };
    };
    if (!focused("page tab list", "")(bus.Tree(m_pid)))
        Keys({"F6"});
    ASSERT_TRUE(focused("page tab list",
                        "")(bus.WaitForTree(m_pid, focused("page tab list", ""), "the tab strip with the keyboard")));
    Keys({"Tab"});
    ASSERT_TRUE(focused("push button", "이전 페이지로")(
        bus.WaitForTree(m_pid, focused("push button", "이전 페이지로"), "the notice's button with the keyboard")));
    const std::size_t steps = Trace().size();
    Keys({"Return"});
    const int back = WaitForTrace("complete https://" + KoreanHost() + "/ko/game/: echo");
    ASSERT_GE(back, static_cast<int>(steps));
    const std::vector<std::string> after = Trace();
    for (std::size_t i = steps; i < static_cast<std::size_t>(back); ++i)
        EXPECT_NE(after[i].rfind("navigate https://" + EnglishHost(), 0), 0u) << after[i];
    const auto noneLeft = [&](const std::vector<AccessibleNode>& t) { return visible(t) == 0; };
    EXPECT_EQ(visible(bus.WaitForTree(m_pid, noneLeft, "no notice left")), 0);
}

// With keys alone: the keyboard starts in the page; Tab and Shift+Tab go round the dialog bar,
// the tab strip and the page, leaving the page at either end, and F6 between the page and the
// tabs; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp switch
// tabs from inside a page too, and the page of the tab made active takes the keys; the Window
// menu lists both windows; Alt+Left, Alt+Right and F5 go back, forward and reload.
TEST_F(EndToEnd, TheKeyboardAloneReachesEveryTabAndPageAndMovesThePages)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    // The keyboard starts in the page shown.
    std::size_t from = ReadSiteLog().size();
    FollowLink(1);  // English "News"
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", from), 0);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/news/"), from), 0);
    // Shift+Tab from the page's first link leaves it for the tab strip, where Left and Right
    // switch tabs, and Tab goes back in.
    Keys({"Tab", "shift+Tab", "Left"});
    EXPECT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    Keys({"Right"});
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    Keys({"Tab"});

    const struct {
        const char* key;
        const char* title;
    } switches[] = {
        {"ctrl+Tab", "오르반테 - ORVANTE"},
        {"ctrl+Page_Down", "Orvante - ORVANTE"},
        {"ctrl+shift+Tab", "오르반테 - ORVANTE"},
        {"ctrl+Page_Up", "Orvante - ORVANTE"},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        Keys({s.key});
        EXPECT_TRUE(WaitForActiveWindowTitle(s.title));
    }
    // The Korean tab's page has the keys once its tab is made active from the English page.
    Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));
    from = ReadSiteLog().size();
    FollowLink(1);  // Korean "게임" on the news page
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/game/"), from), 0);
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), from), 0);

    // F6: the tab strip has the keys, and Right moves to the next tab; Tab goes on into its page.
    Keys({"F6", "Right"});
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    from = ReadSiteLog().size();
    Keys({"Tab"});
    FollowLink(1);  // English "News"
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", from), 0);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/news/"), from), 0);
    // The Window menu's first listed window, by its number.
    Keys({"alt+w", "1"});
    EXPECT_TRUE(WaitForActiveWindowTitle("오르반테 - ORVANTE"));

    const struct {
        const char* key;
        const char* path;
    } moves[] = {{"alt+Left", "/ko/game/"}, {"alt+Right", "/ko/news/"}, {"F5", "/ko/news/"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.key);
        from = ReadSiteLog().size();
        Keys({m.key});
        EXPECT_GE(WaitForRequest(KoreanHost(), LoadedBeacon(m.path), from), 0);
    }
}

// The children of the first object of `role` in `tree`; none when there is no such object.
std::vector<AccessibleNode> ChildrenOf(const std::vector<AccessibleNode>& tree, const std::string& role)
{
    std::vector<AccessibleNode> children;
    const auto parent =
        std::find_if(tree.begin(), tree.end(), [&](const AccessibleNode& node) { return node.role == role; });
    if (parent == tree.end())
        return children;
    for (auto node = parent + 1; node != tree.end() && node->depth > parent->depth; ++node)
        if (node->depth == parent->depth + 1)
            children.push_back(*node);
    return children;
}

std::vector<std::string> NamesOf(const std::vector<AccessibleNode>& nodes, const std::string& state = "")
{
    std::vector<std::string> names;
    for (const AccessibleNode& node : nodes)
        if (state.empty() || node.Has(state))
            names.push_back(node.name);
    return names;
}

AccessibleNode Named(const std::vector<AccessibleNode>& nodes, const std::string& name)
{
    const auto found =
        std::find_if(nodes.begin(), nodes.end(), [&](const AccessibleNode& node) { return node.name == name; });
    return found != nodes.end() ? *found : AccessibleNode{};
}

std::vector<AccessibleNode> Tabs(const std::vector<AccessibleNode>& tree) { return ChildrenOf(tree, "page tab list"); }

// A wrapper that starts the program in a desktop session of `language` ("LANG=C.UTF-8"), through
// `next` then.
std::vector<std::string> InSession(const std::string& language, const std::vector<std::string>& next)
{
    std::vector<std::string> wrapper = {"env", "-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANGUAGE", language};
    wrapper.insert(wrapper.end(), next.begin(), next.end());
    return wrapper;
}

void ClickMiddleOf(const AccessibleNode& node)
{
    std::system(("xdotool mousemove " + std::to_string(node.x + node.width / 2) + " " +
                 std::to_string(node.y + node.height / 2) + " click 1")
                    .c_str());
}

// What a screen reader finds of the frame in a Korean session, the frame drawing its tabs, buttons
// and panes itself: each by its role, name and states, where it is drawn, and as it is after each
// thing the user does.
TEST_F(EndToEnd, AScreenReaderFindsTheFramesTabsButtonsPanesAndLooksAndFollowsThem)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_NO_FATAL_FAILURE(StartAndArm(InSession("LANG=ko_KR.UTF-8", bus.Wrapper())));

    // The English tab, opened last, is the active one.
    const auto englishActive = [](const std::vector<AccessibleNode>& t) {
        return NamesOf(Tabs(t), "showing").size() == 2 &&
               NamesOf(Tabs(t), "selected") == std::vector<std::string>{"Orvante"};
    };
    std::vector<AccessibleNode> tree = bus.WaitForTree(m_pid, englishActive, "both tabs, the English one selected");
    ASSERT_TRUE(englishActive(tree));
    EXPECT_EQ(tree[0].role, "application");
    EXPECT_EQ(tree[0].name, "오르반테");
    const Geometry window = ActiveWindowGeometry();
    const std::vector<AccessibleNode> tabs = Tabs(tree);
    EXPECT_EQ(NamesOf(tabs), (std::vector<std::string>{"오르반테", "Orvante"}));
    for (const AccessibleNode& tab : tabs) {
        EXPECT_EQ(tab.role, "page tab") << tab.name;
        EXPECT_TRUE(tab.Has("selectable") && tab.Has("visible")) << tab.name;
        EXPECT_GT(tab.width, 10) << tab.name;
        EXPECT_GE(tab.x, window.x) << tab.name;
        EXPECT_GE(tab.y, window.y) << tab.name;
        EXPECT_LE(tab.x + tab.width, window.x + window.width) << tab.name;
    }

    // Every button by its tooltip; nothing is selected to cut.
    const std::vector<AccessibleNode> buttons = ChildrenOf(tree, "tool bar");
    EXPECT_EQ(NamesOf(buttons), (std::vector<std::string>{"새로 만들기", "열기", "저장", "잘라내기", "복사", "붙여넣기",
                                                          "인쇄", "정보"}));
    for (const AccessibleNode& button : buttons) {
        EXPECT_EQ(button.role, "push button") << button.name;
        EXPECT_TRUE(button.Has("showing") && button.width > 0 && button.y >= window.y) << button.name;
    }
    const AccessibleNode newButton = Named(buttons, "새로 만들기");
    EXPECT_TRUE(newButton.Has("enabled") && newButton.Has("sensitive"));
    EXPECT_FALSE(Named(buttons, "잘라내기").Has("enabled"));
    EXPECT_FALSE(Named(buttons, "잘라내기").Has("sensitive"));

    // The status bar says what its message pane says, and so does the pane: the idle message, and
    // a button's prompt while the pointer is on that button.
    const auto saying = [](const std::string& message) {
        return [message](const std::vector<AccessibleNode>& t) {
            const auto bar =
                std::find_if(t.begin(), t.end(), [](const AccessibleNode& n) { return n.role == "status bar"; });
            const std::vector<AccessibleNode> panes = ChildrenOf(t, "status bar");
            return bar != t.end() && bar->name == message && !panes.empty() && panes[0].role == "label" &&
                   panes[0].name == message;
        };
    };
    EXPECT_TRUE(saying("준비")(tree));
    std::system(("xdotool mousemove " + std::to_string(newButton.x + newButton.width / 2) + " " +
                 std::to_string(newButton.y + newButton.height / 2))
                    .c_str());
    EXPECT_TRUE(saying("새 문서를 만듭니다.")(
        bus.WaitForTree(m_pid, saying("새 문서를 만듭니다."), "the New button's prompt")));

    // The lock keys' panes follow the keys as they change: CAP and NUM while those locks are on.
    const auto locks = [](const std::string& caps, const std::string& num) {
        return [caps, num](const std::vector<AccessibleNode>& t) {
            const std::vector<AccessibleNode> panes = ChildrenOf(t, "status bar");
            return panes.size() == 4 && panes[1].name == caps && panes[2].name == num;
        };
    };
    EXPECT_TRUE(locks("", "")(tree));
    Keys({"Caps_Lock", "Num_Lock"});
    EXPECT_TRUE(locks("CAP", "NUM")(bus.WaitForTree(m_pid, locks("CAP", "NUM"), "both locks shown")));
    Keys({"Caps_Lock", "Num_Lock"});
    EXPECT_TRUE(locks("", "")(bus.WaitForTree(m_pid, locks("", ""), "both locks off again")));

    // A click on the Korean tab where the reader finds it selects that tab alone.
    ClickMiddleOf(Named(tabs, "오르반테"));
    const auto koreanActive = [](const std::vector<AccessibleNode>& t) {
        return NamesOf(Tabs(t), "selected") == std::vector<std::string>{"오르반테"};
    };
    EXPECT_TRUE(koreanActive(bus.WaitForTree(m_pid, koreanActive, "the Korean tab selected")));

    // A new document's tab comes, selected, and goes with it.
    Keys({"ctrl+n"});
    const auto threeTabs = [](const std::vector<AccessibleNode>& t) {
        const std::vector<AccessibleNode> now = Tabs(t);
        return now.size() == 3 && now[2].Has("selected") && NamesOf(now, "selected").size() == 1;
    };
    EXPECT_TRUE(threeTabs(bus.WaitForTree(m_pid, threeTabs, "a third tab, selected")));
    Keys({"alt+f", "c"});  // 파일(F) > 닫기(C)
    const auto twoTabs = [](const std::vector<AccessibleNode>& t) {
        return NamesOf(Tabs(t)) == std::vector<std::string>{"오르반테", "Orvante"} &&
               NamesOf(Tabs(t), "selected").size() == 1;
    };
    EXPECT_TRUE(twoTabs(bus.WaitForTree(m_pid, twoTabs, "the two tabs again")));

    // The looks are radio items, none checked until one is chosen.
    const auto looks = [](const std::vector<AccessibleNode>& t) {
        std::vector<AccessibleNode> items;
        std::copy_if(t.begin(), t.end(), std::back_inserter(items),
                     [](const AccessibleNode& n) { return n.role == "radio menu item"; });
        return items;
    };
    EXPECT_EQ(looks(tree).size(), 10u);
    EXPECT_TRUE(NamesOf(looks(tree), "checked").empty());
    Keys({"alt+v", "a", "x"});  // 보기(V) > 응용 프로그램 모양(A) > Office XP(X)
    const auto officeXp = [&](const std::vector<AccessibleNode>& t) {
        return NamesOf(looks(t), "checked") == std::vector<std::string>{"Office XP(X)"};
    };
    tree = bus.WaitForTree(m_pid, officeXp, "Office XP checked");
    EXPECT_TRUE(officeXp(tree));
    EXPECT_EQ(looks(tree).size(), 10u);
}

// Outside a Korean session the program is announced by its English name; its window keeps the
// class the desktop finds its entry by.
TEST_F(EndToEnd, OutsideAKoreanSessionAScreenReaderAnnouncesTheProgramAsORVANTE)
{
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_TRUE(Start({}, InSession("LANG=C.UTF-8", bus.Wrapper())));
    const auto framed = [](const std::vector<AccessibleNode>& t) {
        return std::any_of(t.begin(), t.end(), [](const AccessibleNode& n) { return n.role == "frame"; });
    };
    const std::vector<AccessibleNode> tree = bus.WaitForTree(m_pid, framed, "the program's window");
    ASSERT_TRUE(framed(tree));
    EXPECT_EQ(tree[0].role, "application");
    EXPECT_EQ(tree[0].name, "ORVANTE");
    const auto classed = [] {
        return Output("xprop -id \"$(xdotool getactivewindow)\" WM_CLASS 2>/dev/null")
                   .find("\"ORVANTE.AppID.NoVersion\", \"ORVANTE.AppID.NoVersion\"") != std::string::npos;
    };
    EXPECT_TRUE(WaitFor(classed, std::chrono::seconds(10)));
}

TEST_F(EndToEnd, TheTitleFollowsTheActiveTab)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
}

TEST_F(EndToEnd, ALinkFollowedInEitherTabIsMirroredOnceAndDoesNotBounce)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(1);  // English "News"
    const int english = WaitForRequest(EnglishHost(), "/en/news/", before);
    const int korean = WaitForRequest(KoreanHost(), "/ko/news/", before);
    ASSERT_GE(english, 0);
    ASSERT_GE(korean, 0);
    EXPECT_LT(english, korean);

    // The same from the Korean tab, with an edition root in the query string rewritten too.
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const std::size_t again = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    Keys({"shift+Tab"});  // from the page's end back to its first link
    Keys({"ctrl+Home"});
    ASSERT_TRUE(FocusPage());
    FollowLink(1);  // Korean "게임" on the news page
    ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/game/", again), 0);
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/game/", again), 0);
    // Had the first move bounced, its echo would have come before this second one's mirror.
    EXPECT_EQ(CountRequests("/en/news/", before), 1);
    EXPECT_EQ(CountRequests("/ko/news/", before), 1);
}

TEST_F(EndToEnd, TheQueryStringsEditionRootIsRewrittenAsWell)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(6);  // English "Search", whose query carries the English edition root
    const std::string english = "/en/search/?back=https://" + EnglishHost() + "/en/game/";
    const std::string korean = "/ko/search/?back=https://" + KoreanHost() + "/ko/game/";
    EXPECT_GE(WaitForRequest(EnglishHost(), english, before), 0);
    EXPECT_GE(WaitForRequest(KoreanHost(), korean, before), 0);
}

TEST_F(EndToEnd, NavigationsBeforeTheThirdSecondAreNeverMirrored)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(Start());
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_TRUE(FocusPage());
    FollowLink(1);
    const std::string news = "complete https://" + EnglishHost() + "/en/news/";
    const int arrived = WaitForTrace(news);
    const int armed = WaitForTrace("mirroring armed");
    ASSERT_GE(arrived, 0);
    ASSERT_GE(armed, 0);
    if (armed < arrived)
        GTEST_SKIP() << "the English tab arrived only after mirroring was armed; this machine was too busy to take "
                        "the step before it";
    EXPECT_EQ(Trace()[static_cast<std::size_t>(arrived)], news + ": ignored");
    // The next move, made armed, is decided after anything the first could have led to.
    ASSERT_TRUE(FocusPage());
    FollowLink(1);  // English "Game" on the news page
    ASSERT_GE(WaitForTrace("complete https://" + EnglishHost() + "/en/game/: mirrored"), 0);
    const std::vector<std::string> steps = Trace();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), Navigate(KoreanHost(), "/ko/news/")), 0);
    EXPECT_EQ(CountRequests("/ko/news/", before), 0);
}

TEST_F(EndToEnd, AnEnglishOnlyPageInTheKoreanTabNavigatesNothingAndTheNextMoveIsMirrored)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(8);  // Korean "US only (English edition)": an English address in the Korean tab
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/us-only/", before), 0);

    // Nothing was sent into the English tab, so nothing is awaited from it: its next move is
    // the user's own and is mirrored.
    Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    const std::size_t next = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(1);
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", next), 0);
    EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/news/", next), 0);
    EXPECT_EQ(CountRequests("/en/us-only/", before), 1);
}

TEST_F(EndToEnd, AThirdDocumentMirrorsIntoTheKoreanTab)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    const std::size_t before = ReadSiteLog().size();
    Keys({"ctrl+n"});
    // The third document opens the English start page; being armed, its completion is mirrored
    // into the Korean tab, which shows the Korean start page already and is not reloaded.
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/game/", before), 0);
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
    const int started = WaitForTrace("mirroring armed");
    const auto count = [this](const std::string& step) {
        const std::vector<std::string> steps = Trace();
        return std::count(steps.begin(), steps.end(), step);
    };
    EXPECT_EQ(count("complete https://" + EnglishHost() + "/en/game/: mirrored"), 1);
    EXPECT_EQ(count(Navigate(KoreanHost(), "/ko/game/")), 1);  // its own start, before arming

    const std::size_t next = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(1);
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", next), 0);
    EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/news/", next), 0);
    // The Korean tab's arrival is decided after the move that sent it there, and the second
    // document is not sent to the news page with it.
    EXPECT_GE(WaitForTrace("complete https://" + KoreanHost() + "/ko/news/: echo"), started);
    EXPECT_EQ(count(Navigate(EnglishHost(), "/en/news/")), 0);
    EXPECT_EQ(CountRequests("/ko/game/", before), 0);
    EXPECT_EQ(CountRequests("/en/news/", next), 1);
}

TEST_F(EndToEnd, WithTheKoreanDocumentClosedTheFirstEnglishTabFollowsItsOwnKoreanCounterpart)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    Keys({"alt+f", "c"});  // 파일(F) > 닫기(C)
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(1);
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en/news/", before), 0);
    // The English view is now the first document's: it is sent to the Korean page itself.
    EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/news/", before), 0);
}

// Each command line names something that is no readable document: the Korean message box
// comes up, and the program ends with status 1 once it is read. The frame's start-up timers
// run while the box is up, as they would under any modal box, and may open the start pages.
TEST_F(EndToEnd, ACommandLineFileThatCannotBeOpenedSaysSoAndExitsWithFailure)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const struct {
        const char* name;
        std::string argument;
        std::vector<std::string> wrapper;
    } cases[] = {
        {"missing file", "/nonexistent/orvante.orv", {}},
        {"folder", files.Path(), {}},
        {"unreadable file", files.File("locked.orv", 0), kWithoutFileOverride},
        {"named pipe", files.Pipe("pipe.orv"), {}},
        {"name of 5000 characters", std::string(5000, 'x'), {}},
        {"missing file named in invalid UTF-8", files.At("\xFF\xFE-missing.orv"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start({c.argument}, c.wrapper));
        ASSERT_TRUE(WaitForActiveWindowTitle("ORVANTE", 15s)) << ActiveWindowTitle();
        // Once the last timer has run under the box, nothing but the box's answer is to come.
        ASSERT_GE(WaitForTrace("mirroring armed"), 0);
        const std::size_t asked = Trace().size();
        // The box can be the active window a moment before it takes keys: Return until it is read.
        int status = -1;
        for (int tries = 0; tries < 5 && status < 0; ++tries) {
            Keys({"Return"});
            status = WaitForExit(3s);
        }
        EXPECT_EQ(status, 1);
        // Read, the box ends the program: no page is asked for after it.
        const std::vector<std::string> steps = Trace();
        for (std::size_t i = asked; i < steps.size(); ++i)
            EXPECT_NE(steps[i].rfind("navigate ", 0), 0u) << steps[i];
    }
}

// File names are bytes: a name in Hangul or one that is not valid UTF-8 opens as given, and an
// unknown switch is passed over.
TEST_F(EndToEnd, AnyExistingFileNameOpensAndUnknownSwitchesAreIgnored)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const std::vector<std::string> commandLines[] = {
        {files.File("\xFF\xFE.orv")},
        {files.File("\xEC\x98\xA4\xEB\xA5\xB4\xEB\xB0\x98\xED\x85\x8C.orv")},  // 오르반테.orv
        {"--no-such-switch", "-zz"},
    };
    for (const auto& arguments : commandLines) {
        SCOPED_TRACE(arguments.front());
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start(arguments));
        EXPECT_GE(WaitForRequest(KoreanHost(), "/ko/game/", before), 0);
        EXPECT_GE(WaitForRequest(EnglishHost(), "/en/game/", before), 0);
        EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        Stop();
    }
}

// The first run on a fresh home writes its profile at the end, in a folder it makes, and says
// nothing about it on standard error.
TEST_F(EndToEnd, TheFirstRunWritesItsProfileWithoutAWord)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    Keys({"alt+f", "x"});  // 파일(F) > 끝내기(X)
    EXPECT_EQ(WaitForExit(), 0);
    std::ifstream profile(ProfilePath());
    EXPECT_TRUE(profile.good());
    const std::string errors = StandardError();
    for (const char* complaint : {"Error:", "can't open", "temporary file"})
        EXPECT_EQ(errors.find(complaint), std::string::npos) << errors;
}

// Where the Korean locale was never generated (no locale at all but the C library's built-in
// C.UTF-8 is found), the program still speaks Korean and loads both editions, and neither it nor
// a web process complains of a locale.
TEST_F(EndToEnd, WithoutTheKoreanLocaleItStartsInKoreanAndQuietly)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_TRUE(Start({}, {"env", "-u", "LC_ALL", "LOCPATH=/nonexistent", "LANG=C.UTF-8"}));
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/game/")), 0);
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    Stop();
    const std::string errors = StandardError();
    EXPECT_EQ(errors.find("ocale"), std::string::npos) << errors;
}

// A damaged profile: the program starts on defaults for what it cannot read, with its window on
// the screen, and writes back at its end everything it could read. A profile it may not read at
// all is left as it is.
TEST_F(EndToEnd, ADamagedProfileGivesDefaultsKeepsTheRestAndTheWindowOnScreen)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const std::string existing = files.File("recent.orv");
    const std::string kept =
        "[Settings]\nPreviewPages=3\n[Recent File List]\nFile1=" + existing + "\nFile2=/nonexistent/gone.orv\n";
    const struct {
        const char* name;
        std::string profile;
        bool readable;
    } cases[] = {
        {"garbage bytes", kept + std::string("\0\xFF\xFE=[[ =\n[Workspace\n\x01\x02=\x03\n", 24), true},
        {"cut off in the middle of a line", kept + "[Workspace]\nX=10\nWid", true},
        {"absurd geometry",
         kept + "[Workspace]\nX=-2147483648\nY=2147483647\nWidth=99999999999\nHeight=-5\n"
                "Maximized=banana\nBars=|||\nStatusBar=?\n",
         true},
        {"window in the top left corner", kept + "[Workspace]\nX=0\nY=0\nWidth=1100\nHeight=800\n", true},
        {"unreadable", kept, false},
    };
    const std::string folder = ProfileFolder();
    const std::string profile = folder + "/ORVANTE.conf";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::system(("mkdir -p '" + folder + "'").c_str());
        std::ofstream(profile, std::ios::binary | std::ios::trunc) << c.profile;
        chmod(profile.c_str(), c.readable ? 0644 : 0);

        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({}, c.readable ? std::vector<std::string>{} : kWithoutFileOverride));
        EXPECT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
        ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        const Geometry window = ActiveWindowGeometry(), screen = ScreenGeometry();
        EXPECT_GE(window.x, 0);
        EXPECT_GE(window.y, 0);
        EXPECT_LE(window.x + window.width, screen.width);
        EXPECT_LE(window.y + window.height, screen.height);
        EXPECT_GE(window.width, 200);
        EXPECT_GE(window.height, 150);

        Keys({"alt+f", "x"});  // 파일(F) > 끝내기(X)
        EXPECT_EQ(WaitForExit(), 0);
        const std::string written = Contents(profile);
        if (c.readable) {
            EXPECT_NE(written.find("PreviewPages=3"), std::string::npos) << written;
            EXPECT_NE(written.find("File1=" + existing), std::string::npos) << written;
            EXPECT_NE(written.find("File2=/nonexistent/gone.orv"), std::string::npos) << written;
        } else {
            EXPECT_EQ(written, c.profile);
        }
        std::remove(profile.c_str());
    }
}

// A run opens the window as it would without the values no run writes, and writes back what it
// used instead of them.
TEST_F(EndToEnd, OutOfRangeWorkspaceValuesAreNeitherUsedNorWrittenBack)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string folder = ProfileFolder();
    const std::string profile = folder + "/ORVANTE.conf";
    std::filesystem::create_directories(folder);
    std::ofstream(profile) << "[Workspace]\nX=-50000\nY=99999999999\nWidth=900\nHeight=600\nMaximized=-7\n";
    ASSERT_TRUE(Start());
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    EXPECT_LT(ActiveWindowGeometry().width, ScreenGeometry().width - 20);  // not maximised
    Keys({"alt+f", "x"});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string written = Contents(profile);
    EXPECT_NE(written.find("Maximized=0\n"), std::string::npos) << written;
    for (const char* value : {"-7", "-50000", "99999999999"})
        EXPECT_EQ(written.find(value), std::string::npos) << value << " in\n" << written;
}

bool IsLink(const std::string& path)
{
    struct stat info = {};
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The window manager is told where the window goes before it maps it: a first start opens in the
// middle of the screen, every later one where the last run's window was, maximised if it was.
TEST_F(EndToEnd, TheWindowOpensWhereTheLastRunLeftIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const auto run = [this](const std::function<void()>& arrange) {
        const std::size_t before = ReadSiteLog().size();
        EXPECT_TRUE(Start());
        EXPECT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
        EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        const Geometry opened = ActiveWindowGeometry();
        arrange();
        Keys({"alt+f", "x"});
        EXPECT_EQ(WaitForExit(), 0);
        return opened;
    };
    const auto same = [](const Geometry& a, const Geometry& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    const auto text = [](const Geometry& g) {
        return std::to_string(g.width) + "x" + std::to_string(g.height) + "+" + std::to_string(g.x) + "+" +
               std::to_string(g.y);
    };
    const auto waitForGeometry = [&](const std::function<bool(const Geometry&)>& wanted, const char* what) {
        Geometry g;
        EXPECT_TRUE(WaitFor(
            [&] {
                g = ActiveWindowGeometry();
                return wanted(g);
            },
            10s))
            << "the window was never " << what << "; it is " << text(g);
        return g;
    };
    const auto doubleClickTitle = [](const Geometry& g) {
        std::system(("xdotool mousemove " + std::to_string(g.x + g.width / 2) + " " + std::to_string(g.y - 8) +
                     " click --repeat 2 --delay 80 1")
                        .c_str());
    };
    const Geometry screen = ScreenGeometry();

    Geometry moved;
    const Geometry first = run([&] {
        std::system("xdotool getactivewindow windowsize 760 520 windowmove 240 160");
        moved = waitForGeometry([](const Geometry& g) { return g.width == 760 && g.height == 520 && g.x > 200; },
                                "moved to 760x520+240+160");
    });
    EXPECT_NEAR(first.x + first.width / 2, screen.width / 2, 20) << text(first);
    EXPECT_NEAR(first.y + first.height / 2, screen.height / 2, 40) << text(first);

    Geometry maximised;
    const Geometry second = run([&] {
        doubleClickTitle(ActiveWindowGeometry());
        maximised = waitForGeometry([&](const Geometry& g) { return g.width > screen.width - 20; }, "maximised");
    });
    EXPECT_TRUE(same(second, moved)) << text(second) << " after closing at " << text(moved);
    EXPECT_GT(maximised.width, screen.width - 20) << text(maximised);

    Geometry restored;
    const Geometry third = run([&] {
        doubleClickTitle(ActiveWindowGeometry());
        restored = waitForGeometry([](const Geometry& g) { return g.width == 760; }, "restored");
    });
    EXPECT_TRUE(same(third, maximised)) << text(third) << " after closing at " << text(maximised);
    EXPECT_TRUE(same(restored, moved)) << text(restored) << " unmaximised, was " << text(moved);
}

// Every menu, popup and dialog, closed over the page, leaves the page as it was:
// compared pixel by pixel, the page area before it opened and after it closed. The screenshots
// stay in build/screenshots to be looked at.
TEST_F(EndToEnd, APageRepaintsWhereAMenuWas)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_NO_FATAL_FAILURE(StartAndArm(bus.Wrapper()));
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    const Geometry window = ActiveWindowGeometry();
    const auto move = [&](int x, int y) {
        return "xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y);
    };
    // The tab strip where a screen reader finds it, as tall as the desktop's text makes it: the
    // window list's button at its right end, the page below it.
    const auto isStrip = [](const AccessibleNode& node) { return node.role == "page tab list" && node.height > 0; };
    const std::vector<AccessibleNode> tree = bus.WaitForTree(
        m_pid, [&](const std::vector<AccessibleNode>& t) { return std::any_of(t.begin(), t.end(), isStrip); },
        "the tab strip");
    const auto strip = std::find_if(tree.begin(), tree.end(), isStrip);
    ASSERT_NE(strip, tree.end());
    const int pageTop = strip->y + strip->height - window.y;
    // Out of the way of the menus and of every tooltip: over the window's title bar.
    const std::string rest = move(window.width / 2, -8);
    const struct {
        const char* name;
        std::vector<std::string> open, close;
    } cases[] = {
        {"file-menu-by-keys", {"xdotool key alt+f"}, {"xdotool key Escape Escape"}},
        {"view-menu-by-click", {move(140, 12) + " click 1"}, {"xdotool key Escape", rest}},
        {"menus-walked",
         {"xdotool key alt+f", "xdotool key Right", "xdotool key Right", "xdotool key Left"},
         {"xdotool key Escape Escape"}},
        {"tab-list", {move(window.width - 10, pageTop - strip->height / 2) + " click 1"}, {"xdotool key Escape", rest}},
        {"page-context-menu", {move(window.width / 2, window.height / 3) + " click 3"}, {"xdotool key Escape", rest}},
        {"about-box", {"xdotool key alt+h a"}, {"xdotool key Escape"}},
    };
    // The page below the tabs, above the status bar.
    const std::string crop = std::to_string(window.width) + "x" + std::to_string(window.height - 40 - pageTop) + "+" +
                             std::to_string(window.x) + "+" + std::to_string(window.y + pageTop);
    const std::string folder = ORVANTE_SCREENSHOT_DIR;
    std::system(("mkdir -p '" + folder + "'").c_str());
    const auto shoot = [&](const std::string& name) {
        const std::string path = folder + "/" + name + ".png";
        std::system(("import -window root -crop " + crop + " +repage '" + path + "'").c_str());
        return path;
    };
    // Pixels that differ by more than a rounding of their colours; a trace of a menu left on the
    // page is hundreds of them, a glyph's edge drawn anew a few.
    const auto differing = [](const std::string& a, const std::string& b) {
        return std::atoi(Output("compare -fuzz 2% -metric AE '" + a + "' '" + b + "' null: 2>&1").c_str());
    };
    constexpr int kUnchanged = 25;
    // Shoots `name` until `done` holds for the shot; returns its path.
    const auto shootUntil = [&](const std::string& name, const std::function<bool(const std::string&)>& done) {
        std::string path;
        WaitFor([&] { return done(path = shoot(name)); }, 10s);
        return path;
    };
    std::system(rest.c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string prefix = std::string("repaint-") + c.name;
        // The page as it stays once hover highlights and tooltips have gone: two shots alike.
        std::string previous = shoot(prefix + "-settling");
        const std::string before = shootUntil(prefix + "-before", [&](const std::string& shot) {
            const bool still = differing(previous, shot) == 0;
            std::filesystem::copy_file(shot, previous, std::filesystem::copy_options::overwrite_existing);
            return still;
        });
        for (const std::string& step : c.open)
            std::system(step.c_str());
        const std::string open =
            shootUntil(prefix + "-open", [&](const std::string& shot) { return differing(before, shot) > 100; });
        EXPECT_GT(differing(before, open), 100) << "the menu did not show over the page";
        for (const std::string& step : c.close)
            std::system(step.c_str());
        const std::string after = shootUntil(
            prefix + "-after", [&](const std::string& shot) { return differing(before, shot) <= kUnchanged; });
        EXPECT_LE(differing(before, after), kUnchanged) << "pixels of the page that changed where the menu was";
    }
}

// The status bar's message is Hangul, drawn from a taller font than the bar's Latin letters:
// under either desktop language it stands whole inside the bar, with the bar's face between
// its last stroke and the window's bottom edge. The screenshots stay in build/screenshots.
TEST_F(EndToEnd, TheStatusBarShowsItsMessageWholeAboveItsBottomEdge)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string folder = ORVANTE_SCREENSHOT_DIR;
    std::system(("mkdir -p '" + folder + "'").c_str());
    // Colours in `area` ("WxH+X+Y" from the window's bottom left corner) of the shot at `path`.
    const auto colours = [](const std::string& path, const std::string& area) {
        return std::atoi(
            Output("convert '" + path + "' -gravity SouthWest -crop " + area + " +repage -format %k info:").c_str());
    };
    for (const char* desktop : {"ko_KR.UTF-8", "C.UTF-8"}) {
        SCOPED_TRACE(desktop);
        ASSERT_NO_FATAL_FAILURE(StartAndArm({"env", "-u", "LC_ALL", "-u", "LANGUAGE", std::string("LANG=") + desktop}));
        ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        const std::string path = folder + "/status-bar-" + desktop + ".png";
        // The message pane's left end, where "준비" stands: drawn once the bar has painted.
        const bool drawn = WaitFor(
            [&] {
                std::system(("import -window \"$(xdotool getactivewindow)\" '" + path + "'").c_str());
                return colours(path, "60x18+0+0") > 2;
            },
            10s);
        ASSERT_TRUE(drawn) << "no message in the status bar of " << path;
        EXPECT_EQ(colours(path, "60x2+0+0"), 1) << "the message runs into the bar's bottom edge in " << path;
        Stop();
    }
}

// Where the profile is kept, dotfile managers put a link; where a file cannot be taken as a
// profile, the run starts on defaults, says why and leaves it as it is. Each run ends with
// File > Exit, after which the profile's folder holds the profile alone.
TEST_F(EndToEnd, TheProfileIsWrittenThroughALinkAndLeftAloneWhenAFolderOrTooLarge)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string folder = ProfileFolder();
    const std::string profile = folder + "/ORVANTE.conf";
    const std::string kept = m_home + "/dotfiles/ORVANTE.conf";
    std::string huge = "[Settings]\nPreviewPages=3\n[Filler]\n";
    for (int i = 0; huge.size() < 100u * 1024 * 1024; ++i)
        huge += "Key" + std::to_string(i) + "=value\n";
    huge.resize(100u * 1024 * 1024);
    const struct {
        const char* name;
        std::function<void()> make;
        std::function<void()> check;
        std::string said;  // part of what standard error says about the profile; empty: nothing
    } cases[] = {
        {"link to a profile kept elsewhere",
         [&] {
             std::system(("mkdir -p '" + m_home + "/dotfiles'").c_str());
             std::ofstream(kept) << "[Settings]\nPreviewPages=3\n";
             symlink(kept.c_str(), profile.c_str());
         },
         [&] {
             EXPECT_TRUE(IsLink(profile));
             const std::string written = Contents(kept);
             EXPECT_NE(written.find("PreviewPages=3"), std::string::npos) << written;
             EXPECT_NE(written.find("[Workspace]"), std::string::npos) << written;
         },
         ""},
        {"folder", [&] { mkdir(profile.c_str(), 0755); }, [&] { EXPECT_TRUE(FilesIn(profile).empty()); },
         "디렉터리입니다"},
        {"100 MB", [&] { std::ofstream(profile, std::ios::binary) << huge; },
         [&] { EXPECT_TRUE(Contents(profile) == huge); }, "104857600바이트"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::system(("rm -rf '" + folder + "' '" + m_home + "/dotfiles' && mkdir -p '" + folder + "'").c_str());
        c.make();
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        EXPECT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
        Keys({"alt+f", "x"});
        EXPECT_EQ(WaitForExit(), 0);
        c.check();
        EXPECT_EQ(FilesIn(folder), std::set<std::string>{"ORVANTE.conf"});
        const std::string said = StandardError();
        if (c.said.empty()) {
            EXPECT_EQ(said.find(profile), std::string::npos) << said;
        } else {
            EXPECT_NE(said.find(profile + ": "), std::string::npos) << said;
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        }
    }
}

// Each instance opens a file of its own; the one that ends last keeps the other's file too.
TEST_F(EndToEnd, TwoInstancesEndingOneAfterTheOtherBothKeepTheirRecentFiles)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const std::string first = files.File("first.orv"), second = files.File("second.orv");
    ASSERT_TRUE(Start({first}));
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/")), 0);
    const int firstPid = m_pid;
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(Start({second}));
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    ASSERT_EQ(ActiveWindowPid(), m_pid);
    Keys({"alt+f", "x"});
    EXPECT_EQ(WaitForExit(), 0);

    BringBack(firstPid);
    ASSERT_EQ(ActiveWindowPid(), firstPid);
    Keys({"alt+f", "x"});
    EXPECT_EQ(WaitForExit(), 0);
    const std::string written = Contents(ProfilePath());
    EXPECT_NE(written.find("File1=" + first + "\nFile2=" + second + "\n"), std::string::npos) << written;
}

// Logging out sends SIGTERM, Ctrl+C in a terminal SIGINT, closing the terminal SIGHUP, and
// SIGUSR1, SIGUSR2 and SIGALRM end a program by default: each ends the run as File > Exit does, also while a modal
// window is up, and the profile is written, with the file opened and the window's placement.
TEST_F(EndToEnd, ASignalToEndWritesTheProfileAsExitDoes)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const std::string opened = files.File("opened.orv");
    const std::string folder = ProfileFolder();
    const struct {
        const char* name;
        int signal;
        std::vector<std::string> keys;  // opens the modal window
        const char* title;              // of the modal window
    } cases[] = {
        {"SIGTERM", SIGTERM, {}, nullptr},
        {"SIGINT with the About box up", SIGINT, {"alt+h", "a"}, "ORVANTE 정보"},
        {"SIGHUP with the Open dialog up", SIGHUP, {"ctrl+o"}, "파일 열기"},
        {"SIGUSR1", SIGUSR1, {}, nullptr},
        {"SIGUSR2", SIGUSR2, {}, nullptr},
        {"SIGALRM with the About box up", SIGALRM, {"alt+h", "a"}, "ORVANTE 정보"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::system(("rm -rf '" + folder + "'").c_str());
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({opened}));
        ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
        ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        if (c.title != nullptr) {
            Keys(c.keys);
            ASSERT_TRUE(WaitForActiveWindowTitle(c.title)) << ActiveWindowTitle();
        }
        kill(m_pid, c.signal);
        EXPECT_EQ(WaitForExit(), 0);
        const std::string written = Contents(folder + "/ORVANTE.conf");
        EXPECT_NE(written.find("File1=" + opened + "\n"), std::string::npos) << written;
        EXPECT_NE(written.find("[Workspace]"), std::string::npos) << written;
        EXPECT_EQ(FilesIn(folder), std::set<std::string>{"ORVANTE.conf"});
    }
}

// Resident memory of the program's own process, in KiB.
long ResidentKiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// scripts/soak runs these long; the suite runs them short.
bool Soaking() { return std::getenv("ORVANTE_SOAK") != nullptr; }

void ReportMemory(long startKiB, long endKiB)
{
    std::printf("resident memory of the program: %ld KiB at the start, %ld KiB at the end\n", startKiB, endKiB);
    // Growth without bound would show as far more than this over a run.
    EXPECT_LT(endKiB, startKiB + startKiB / 2);
}

// The Korean page moves on 150 ms after each load: every step reaches the English tab exactly
// once, and none comes back.
TEST_F(EndToEnd, EveryStepOfALongChainIsMirroredOnceAndNothingBouncesBack)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const int steps = Soaking() ? 1000 : 60;
    const long startKiB = ResidentKiB(m_pid);
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(Soaking() ? 10 : 9);  // "긴 연쇄" or "연쇄"
    const std::string end = "&end=" + std::to_string(steps);
    const std::string last = "/chain/?i=" + std::to_string(steps) + end;
    ASSERT_GE(WaitForRequest(EnglishHost(), "/en" + last, from, std::chrono::milliseconds(steps * 1000)), 0);
    // Both tabs' arrivals at the last step are decided; whatever they led to has been asked for.
    ASSERT_GE(WaitForTrace("complete https://" + EnglishHost() + "/en" + last + ": echo"), 0);
    ASSERT_GE(WaitForTrace("complete https://" + KoreanHost() + "/ko" + last), 0);
    for (const std::string& step : Trace())
        EXPECT_EQ(step.rfind(Navigate(KoreanHost(), "/ko/chain/"), 0), std::string::npos) << step;

    std::map<std::string, int> korean, english;
    const std::vector<LoggedRequest> requests = ReadSiteLog();
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (requests[i].host == KoreanHost() && requests[i].path.rfind("/ko/chain/", 0) == 0)
            ++korean[requests[i].path];
        if (requests[i].host == EnglishHost() && requests[i].path.rfind("/en/chain/", 0) == 0)
            ++english[requests[i].path];
    }
    EXPECT_EQ(korean.size(), static_cast<std::size_t>(steps + 1));
    EXPECT_EQ(english.size(), static_cast<std::size_t>(steps + 1));
    for (int i = 0; i <= steps; ++i) {
        EXPECT_EQ(korean["/ko/chain/?i=" + std::to_string(i) + end], 1) << "step " << i;
        EXPECT_EQ(english["/en/chain/?i=" + std::to_string(i) + end], 1) << "step " << i;
    }
    ReportMemory(startKiB, ResidentKiB(m_pid));
}

// Both tabs move on every 50 ms, each by itself and by the other's mirror. Every page asked
// for is either a tab's own next step or the other tab's page rewritten; afterwards the program
// still answers its menus.
TEST_F(EndToEnd, AStormOfNavigationsInBothTabsLeavesTheProgramWorking)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    const auto duration = Soaking() ? 60s : 10s;
    const long startKiB = ResidentKiB(m_pid);
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(Soaking() ? 12 : 11);  // "긴 폭풍" or "폭풍"
    // A storm page loaded after its time is up stays, and says so.
    EXPECT_GE(WaitForRequest(KoreanHost(), "/beacon?storm=done&lang=ko", from, duration + 60s), 0);
    EXPECT_GE(WaitForRequest(EnglishHost(), "/beacon?storm=done&lang=en", from, duration + 60s), 0);

    // Step numbers seen so far in each edition; a page of step n needs step n - 1 in its own
    // edition or step n in the other one before it.
    std::set<long> seen[2];
    int counts[2] = {0, 0};
    const std::vector<LoggedRequest> requests = ReadSiteLog();
    for (std::size_t i = from; i < requests.size(); ++i) {
        const std::string& path = requests[i].path;
        const int edition = path.rfind("/ko/storm/", 0) == 0 ? 0 : path.rfind("/en/storm/", 0) == 0 ? 1 : -1;
        if (edition < 0)
            continue;
        const long n = std::atol(path.c_str() + path.find("n=") + 2);
        if (n > 0 || edition == 1) {
            EXPECT_TRUE(seen[edition].count(n - 1) > 0 || seen[1 - edition].count(n) > 0) << path;
        }
        seen[edition].insert(n);
        ++counts[edition];
    }
    std::printf("storm: %d Korean and %d English pages in %lld s\n", counts[0], counts[1],
                static_cast<long long>(duration.count()));
    if (counts[0] <= 20 || counts[1] <= 20) {
        std::string asked;
        for (std::size_t i = from; i < requests.size() && i < from + 20; ++i)
            asked += "\n  " + requests[i].host + " " + requests[i].path;
        ADD_FAILURE() << "too few storm pages; the first requests after the link was followed:" << asked;
    }

    const std::size_t after = ReadSiteLog().size();
    Keys({"ctrl+n"});
    EXPECT_GE(WaitForRequest(EnglishHost(), "/en/game/", after), 0);
    ReportMemory(startKiB, ResidentKiB(m_pid));
}

// Another site's address that merely carries the Korean edition's address, in its query or
// after '#', is not the site's: however the Korean tab gets there (a link, the site's redirect, a
// load that fails), the English tab is not sent to that site. The Korean tab's next page back on
// its own site is mirrored as ever.
TEST_F(EndToEnd, AnotherSitesAddressCarryingTheKoreanEditionIsNeverMirrored)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string other = "other.example:8080";
    const std::string start = "https://" + KoreanHost() + "/ko/game/";
    const struct {
        const char* name;
        int link;  // on the Korean game page
        std::string path;
        bool comesBack;  // the other site's page goes back to the Korean news page
    } cases[] = {
        {"link", 13, "/q?" + start, true},
        {"redirect", 14, "/q?" + start, true},
        {"fragment", 15, "/q", true},
        {"failing load", 16, "/broken?" + start, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAndArm());
        ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        FollowLink(c.link);
        ASSERT_GE(WaitForRequest(other, c.path, from), 0);
        if (c.comesBack) {
            ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/news/", from), 0);
        } else {
            // The Korean tab shows its error page; the English tab's own link is mirrored after it.
            ASSERT_TRUE(ClickTabOfColour("#FFDB75"));
            ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
            ASSERT_TRUE(FocusPage());
            FollowLink(1);
            ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/news/", from), 0);
        }
        EXPECT_GE(WaitForRequest(EnglishHost(), "/en/news/", from), 0);
        int asked = 0;  // pages of the other site: the Korean tab's one
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        for (std::size_t i = from; i < requests.size(); ++i)
            if (requests[i].host == other && requests[i].path.rfind("/beacon", 0) != 0)
                ++asked;
        EXPECT_EQ(asked, 1);
        Stop();
    }
}

// How often `text` holds `part`.
// Pages that keep changing their address by themselves: two that move to a new fragment on
// every hashchange, which are ended as soon as it shows, and two that push an address of their
// own each time they have loaded, which go on running. The program follows neither round:
// neither tab loads its page again, the program's memory stays flat, a click on a tab is
// answered, and a signal to end still ends it with its profile written.
TEST_F(EndToEnd, PagesThatKeepMovingDoNotDriveTheTabsRound)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string ended = "주소를 1초에";
    const struct {
        const char* name;
        int link;  // on the Korean game page
        std::string page;
        bool ended;  // both pages are ended, rather than running on
    } cases[] = {{"fragments", 17, "hash-loop/", true}, {"pushed addresses", 18, "push-loop/", false}};
    // Every 200 ms in the tab shown; the engine slows the hidden tab's timers to one a second.
    const int beats = Soaking() ? 300 : 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartAndArm());
        ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
        const long startKiB = ResidentKiB(m_pid);
        const std::size_t from = ReadSiteLog().size();
        ASSERT_TRUE(FocusPage());
        FollowLink(c.link);
        ASSERT_GE(WaitForRequest(EnglishHost(), "/en/" + c.page, from), 0);
        if (c.ended) {
            ASSERT_TRUE(WaitForStandardError(ended, 2, 30s)) << StandardError();
            EXPECT_EQ(Occurrences(StandardError(), ended), 2) << StandardError();
        } else {
            ASSERT_GE(WaitForRequest(KoreanHost(), "/beacon?alive=" + std::to_string(beats) + "&lang=ko", from,
                                     std::chrono::seconds(beats)),
                      0);
            ASSERT_GE(WaitForRequest(EnglishHost(), "/beacon?alive=" + std::to_string(beats / 10) + "&lang=en", from,
                                     std::chrono::seconds(beats)),
                      0);
        }
        const long endKiB = ResidentKiB(m_pid);

        int loads[2] = {0, 0};  // of the moving page, Korean and English, counted by its requests
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        for (std::size_t i = from; i < requests.size(); ++i) {
            const std::string& path = requests[i].path;
            if (path.rfind("/ko/" + c.page, 0) == 0 || path.rfind("/en/" + c.page, 0) == 0)
                ++loads[path[1] == 'k' ? 0 : 1];
        }
        std::printf("%s: %d Korean and %d English loads, memory %ld KiB -> %ld KiB\n", c.name, loads[0], loads[1],
                    startKiB, endKiB);
        EXPECT_EQ(loads[0], 1);
        EXPECT_LE(loads[1], 2);  // its page, and the Korean page's own first move
        EXPECT_LT(endKiB - startKiB, 100 * 1024);

        ASSERT_TRUE(ClickTabOfColour("#FFDB75"));
        EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        const std::string profile = ProfilePath();
        std::remove(profile.c_str());
        kill(m_pid, SIGTERM);
        EXPECT_EQ(WaitForExit(), 0);
        EXPECT_NE(Contents(profile).find("[Workspace]"), std::string::npos);
    }
}

// The user writes a post in the English tab, whose page asks before it is left, and the Korean
// page moves on by itself. The English tab asks the user in Korean first; staying keeps it on its
// page with what was typed. The pairing goes on from there: the Korean tab's next move asks
// again, and leaving this time goes.
TEST_F(EndToEnd, AMirroredMoveAsksBeforeLeavingAPageBeingWrittenAndStayingKeepsIt)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    const std::size_t from = ReadSiteLog().size();
    ASSERT_TRUE(FocusPage());
    FollowLink(7);  // English "Write"
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/unsaved/"), from), 0);
    ASSERT_GE(WaitForRequest(KoreanHost(), LoadedBeacon("/ko/unsaved/"), from), 0);
    ASSERT_TRUE(FocusPage());  // into the post
    Keys({"h", "i"});
    ASSERT_GE(WaitForRequest(EnglishHost(), "/beacon?holds=hi", from), 0);

    ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/news/", from), 0);
    const std::string question = EnglishHost() + " 페이지 메시지";
    ASSERT_TRUE(WaitForActiveWindowTitle(question)) << ActiveWindowTitle();
    Keys({"Escape"});  // 머무르기
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    const std::size_t stayed = ReadSiteLog().size();
    EXPECT_GE(WaitForRequest(EnglishHost(), "/beacon?holds=hi", stayed), 0);
    EXPECT_EQ(CountRequests("/en/news/", from), 0);

    ASSERT_NO_FATAL_FAILURE(FocusKoreanTab());
    ASSERT_TRUE(FocusPage());
    FollowLink(1);  // Korean news page's "게임"
    ASSERT_GE(WaitForRequest(KoreanHost(), "/ko/game/", stayed), 0);
    ASSERT_TRUE(WaitForActiveWindowTitle(question)) << ActiveWindowTitle();
    Keys({"Return"});  // 나가기
    EXPECT_GE(WaitForRequest(EnglishHost(), "/en/game/", stayed), 0);
    EXPECT_EQ(CountRequests("/en/news/", from), 0);
}

TEST_F(EndToEnd, RegisterAndUnregisterEndWithoutAWindow)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::string entry = m_home + "/data/applications/ORVANTE.AppID.NoVersion.desktop";
    const std::string icon = m_home + "/data/icons/hicolor/48x48/apps/ORVANTE.AppID.NoVersion.png";
    const std::size_t before = ReadSiteLog().size();
    ASSERT_TRUE(Start({"-register"}));
    EXPECT_EQ(WaitForExit(), 0);
    std::ifstream desktop(entry);
    std::string text((std::istreambuf_iterator<char>(desktop)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Exec=\"" + std::string(ORVANTE_EXECUTABLE) + "\" %f"), std::string::npos) << text;
    EXPECT_NE(text.find("StartupWMClass=ORVANTE.AppID.NoVersion"), std::string::npos);
    struct stat info = {};
    EXPECT_EQ(stat(icon.c_str(), &info), 0);

    ASSERT_TRUE(Start({"/unregister"}));
    EXPECT_EQ(WaitForExit(), 0);
    EXPECT_NE(stat(entry.c_str(), &info), 0);
    EXPECT_NE(stat(icon.c_str(), &info), 0);
    EXPECT_EQ(ReadSiteLog().size(), before);
}

TEST_F(EndToEnd, AboutIsModalOverTheFrameAndOpenAsksInKorean)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    ASSERT_NO_FATAL_FAILURE(StartAndArm());
    Keys({"alt+h", "a"});  // 도움말(H) > ORVANTE 정보(A)...
    ASSERT_TRUE(WaitForActiveWindowTitle("ORVANTE 정보"));
    // While it is up the frame takes no input: New does nothing.
    const std::size_t before = ReadSiteLog().size();
    Keys({"ctrl+n"});
    Keys({"Escape"});
    ASSERT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    // New now opens one document: the one asked for while the box was up was never made.
    Keys({"ctrl+n"});
    ASSERT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
    EXPECT_EQ(CountRequests("/en/game/", before), 1);

    Keys({"ctrl+o"});
    EXPECT_TRUE(WaitForActiveWindowTitle("파일 열기")) << ActiveWindowTitle();
    Keys({"Escape"});
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
}

// Each dialog the menus open sits over the main window as a dialog of the program's: the
// window manager is told it is a dialog for that window, of the main window's class, and the
// program's own ones have nothing to minimise, maximise or resize; a screen reader reads it as
// a dialog.
TEST_F(EndToEnd, EveryDialogSitsOverTheMainWindowAsADialogOfItsClass)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const AccessibilityBus bus;
    ASSERT_TRUE(bus.IsRunning()) << bus.Failure();
    ASSERT_NO_FATAL_FAILURE(StartAndArm(bus.Wrapper()));
    const std::string frameTitle = ActiveWindowTitle();
    const std::string frame = Output("xdotool getactivewindow");
    ASSERT_EQ(WindowProperty(frame, "WM_CLASS"), "\"ORVANTE.AppID.NoVersion\", \"ORVANTE.AppID.NoVersion\"");
    char frameId[32];
    std::snprintf(frameId, sizeof frameId, "0x%lx", std::stoul(frame));
    const struct {
        const char* name;
        std::vector<std::string> keys;
        const char* title;
        const char* role;
        bool own;  // laid out by the program, not the toolkit's own
    } cases[] = {
        {"the About box", {"alt+h", "a"}, "ORVANTE 정보", "dialog", true},
        {"the Open dialog", {"ctrl+o"}, "파일 열기", "file chooser", false},
        {"Print Setup", {"alt+f", "r"}, "인쇄 설정", "dialog", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Keys(c.keys);
        ASSERT_TRUE(WaitForActiveWindowTitle(c.title)) << ActiveWindowTitle();
        const std::string dialog = Output("xdotool getactivewindow");
        EXPECT_EQ(WindowProperty(dialog, "WM_CLASS"), WindowProperty(frame, "WM_CLASS"));
        EXPECT_EQ(WindowProperty(dialog, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG");
        EXPECT_EQ(WindowProperty(dialog, "WM_TRANSIENT_FOR"), std::string("window id # ") + frameId);
        if (c.own) {
            // Motif's hints: flags, functions, decorations. No minimise (8) or maximise (16)
            // function, no such box (32, 64), and no edge to resize it by.
            unsigned flags = 0, functions = 0, decorations = 0;
            EXPECT_EQ(std::sscanf(WindowProperty(dialog, "_MOTIF_WM_HINTS").c_str(), "%x, %x, %x", &flags, &functions,
                                  &decorations),
                      3);
            EXPECT_EQ(flags & 3, 3u);
            EXPECT_EQ(functions & (2 | 8 | 16), 0u) << functions;
            EXPECT_EQ(decorations & (4 | 32 | 64), 0u) << decorations;
            EXPECT_EQ(WindowProperty(dialog, "_NET_WM_ALLOWED_ACTIONS").find("MAXIMIZE"), std::string::npos);
        }
        const auto shown = [&](const std::vector<AccessibleNode>& tree) {
            return std::any_of(tree.begin(), tree.end(),
                               [&](const AccessibleNode& n) { return n.depth == 1 && n.name == c.title; });
        };
        const std::vector<AccessibleNode> tree = bus.WaitForTree(m_pid, shown, std::string(c.title) + " in the tree");
        EXPECT_TRUE(shown(tree));
        for (const AccessibleNode& node : tree)
            EXPECT_TRUE(node.depth != 1 || node.name != c.title || node.role == c.role) << node.role;
        Keys({"Escape"});
        ASSERT_TRUE(WaitForActiveWindowTitle(frameTitle)) << ActiveWindowTitle();
    }
}

TEST_F(EndToEnd, HelpAndVersionNeedNoDisplay)
{
    const std::string program = ORVANTE_EXECUTABLE;
    FILE* version = popen(("env -u DISPLAY " + program + " --version").c_str(), "r");
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, version), nullptr);
    EXPECT_STREQ(line, "ORVANTE 1.0.0.1\n");
    EXPECT_EQ(pclose(version), 0);
    EXPECT_EQ(std::system(("env -u DISPLAY " + program + " --help >/dev/null").c_str()), 0);
}

}  // namespace
