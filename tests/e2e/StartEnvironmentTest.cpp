// The program started in an environment that is not as it should be: a session bus address left
// over from another session, a home it may not write, a locale other than the build machine's.
#include "AppSession.h"
#include "ScratchFolder.h"

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;

const std::string kKoreanLoaded = LoadedBeacon("/ko/game/");
// The start of a wrapper that leaves out every locale setting of the caller's.
const std::vector<std::string> kWithoutLocale = {"env", "-u", "LC_ALL", "-u", "LC_CTYPE", "-u", "LANG"};

// `utf8` in `charset`, each character the set cannot hold as "?", as GLib converts what it
// writes; empty when there is no such conversion.
std::string InCharacterSet(const std::string& utf8, const char* charset)
{
    const iconv_t conversion = iconv_open(charset, "UTF-8");
    if (conversion == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string out;
    char* in = const_cast<char*>(utf8.data());
    std::size_t left = utf8.size();
    while (left > 0) {
        char buffer[256];
        char* next = buffer;
        std::size_t room = sizeof buffer;
        const bool stopped = iconv(conversion, &in, &left, &next, &room) == static_cast<std::size_t>(-1);
        out.append(buffer, next);
        if (stopped && errno == EILSEQ) {
            out += '?';
            do {
                ++in;
                --left;
            } while (left > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        } else if (stopped && errno != E2BIG) {
            break;
        }
    }
    iconv_close(conversion);
    return out;
}

class StartEnvironment : public AppSession {
protected:
    // Whether a dbus-launch that a run in this home started is running: GLib's way of starting
    // a session bus where it finds none.
    bool BusLauncherRunning() const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            if (Contents(entry.path() / "comm") != "dbus-launch\n")
                continue;
            const std::string environment = '\0' + Contents(entry.path() / "environ");
            if (environment.find(std::string("\0HOME=", 6) + m_home + '\0') != std::string::npos)
                return true;
        }
        return false;
    }

    // The value of `variable` that the instance started last gave the processes it started
    // (the environment it was started with is all that /proc shows of its own); empty when none
    // of them has it.
    std::string VariableOfProgram(const std::string& variable) const
    {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
            const std::string status = Contents(entry.path() / "status");
            if (status.find("\nPPid:\t" + std::to_string(m_pid) + "\n") == std::string::npos)
                continue;
            const std::string environment = '\0' + Contents(entry.path() / "environ");
            const std::size_t at = environment.find('\0' + variable + '=');
            if (at == std::string::npos)
                continue;
            const std::size_t start = at + variable.size() + 2;
            return environment.substr(start, environment.find('\0', start) - start);
        }
        return std::string();
    }
};

// WebKit's sandbox cannot bind the folder of a socket that is gone, and ended the program; every
// address that names no bus is dropped, once said, and the Korean page loads.
TEST_F(StartEnvironment, AnUnusableSessionBusAddressIsDroppedWithOneLineAndTheStartGoesOn)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const struct {
        const char* name;
        std::string address;
    } cases[] = {
        {"folder gone", "unix:path=" + files.At("gone/bus")},
        {"socket nobody listens on", "unix:path=" + files.DeadSocket("bus")},
        {"regular file", "unix:path=" + files.File("file")},
        {"garbage", "garbage"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({}, {"env", "DBUS_SESSION_BUS_ADDRESS=" + c.address}));
        EXPECT_GE(WaitForRequest(KoreanHost(), kKoreanLoaded, before), 0);
        EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        Stop();
        const std::string said = StandardError();
        EXPECT_EQ(Occurrences(said, "ORVANTE: DBUS_SESSION_BUS_ADDRESS=" + c.address + ": "), 1) << said;
        EXPECT_EQ(Occurrences(said, "DBUS_SESSION_BUS_ADDRESS"), 1) << said;
    }
}

// Where no session bus runs, GLib would start one with dbus-launch, which waits three seconds
// and ends it again whenever it cannot note it in the home folder, once for each web view.
TEST_F(StartEnvironment, AReadOnlyHomeOpensTheWindowWithoutStartingASessionBus)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder runtime;
    chmod(m_home.c_str(), 0555);
    std::vector<std::string> wrapper = {"env", "-u", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR=" + runtime.Path()};
    wrapper.insert(wrapper.end(), kWithoutFileOverride.begin(), kWithoutFileOverride.end());
    ASSERT_TRUE(Start({}, wrapper));
    bool launched = false;
    int korean = -1;
    for (const auto deadline = m_started + 30s; korean < 0 && std::chrono::steady_clock::now() < deadline;) {
        launched = launched || BusLauncherRunning();
        korean = WaitForRequest(KoreanHost(), "/ko/game/", 0, 25ms);
    }
    ASSERT_GE(korean, 0);
    std::printf("read-only home: the Korean page was asked for %.2f s after the start\n",
                std::chrono::duration<double>(ReadSiteLog()[static_cast<std::size_t>(korean)].time -
                                              m_started.time_since_epoch())
                    .count());
    EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
    EXPECT_GE(WaitForRequest(KoreanHost(), kKoreanLoaded), 0);
    EXPECT_FALSE(launched || BusLauncherRunning());
}

// WebKit's sandbox binds folders under the runtime folder and the cache, data and configuration
// homes, and ended the program before any window where one could not be bound; where none was
// set, the runtime's sockets went under the home's own path, which a bus address escapes. Each
// folder that cannot serve is replaced for the run by a private one, said once, and nothing is
// made where a folder is missing outside the home.
TEST_F(StartEnvironment, EveryHomeStartsWithFoldersTheEngineCanUse)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const ScratchFolder files;
    const std::string home = m_home;
    const std::string hangulHome = files.At("한 글+/home");
    std::filesystem::create_directories(hangulHome);
    const std::string escapedRuntime = files.At("실행 폴더");
    mkdir(escapedRuntime.c_str(), 0700);
    const std::string relativeRuntime = "orvante-relative-" + std::to_string(getpid()) + "/run";
    const struct {
        const char* name;
        std::string home;
        std::vector<std::string> environment;  // as env makes it
        const char* variable;                  // the folder replaced
        std::string said;                      // the line's start; empty: nothing said
        std::string notMade;                   // a folder the program must not make
        bool cacheAFile = false;               // a file in the cache home's place
    } cases[] = {
        {"Hangul, a space and + in the home, no runtime folder",
         hangulHome,
         {"-u", "XDG_RUNTIME_DIR"},
         "XDG_RUNTIME_DIR",
         "",
         hangulHome + "/.cache/at-spi"},
        {"the cache a file",
         home,
         {"-u", "XDG_CACHE_HOME"},
         "XDG_CACHE_HOME",
         home + "/.cache: 디렉터리가 아닙니다; ",
         "",
         true},
        {"the runtime folder a file",
         home,
         {"XDG_RUNTIME_DIR=/etc/passwd"},
         "XDG_RUNTIME_DIR",
         "XDG_RUNTIME_DIR=/etc/passwd: 디렉터리가 아닙니다; ",
         ""},
        {"the cache /dev/null",
         home,
         {"XDG_CACHE_HOME=/dev/null"},
         "XDG_CACHE_HOME",
         "XDG_CACHE_HOME=/dev/null: 디렉터리가 아닙니다; ",
         ""},
        {"the data home /dev/null",
         home,
         {"XDG_DATA_HOME=/dev/null"},
         "XDG_DATA_HOME",
         "XDG_DATA_HOME=/dev/null: 디렉터리가 아닙니다; ",
         ""},
        {"the configuration home /dev/null",
         home,
         {"XDG_CONFIG_HOME=/dev/null"},
         "XDG_CONFIG_HOME",
         "XDG_CONFIG_HOME=/dev/null: 디렉터리가 아닙니다; ",
         ""},
        {"the runtime folder missing outside the home",
         home,
         {"XDG_RUNTIME_DIR=" + files.At("gone/run")},
         "XDG_RUNTIME_DIR",
         "XDG_RUNTIME_DIR=" + files.At("gone/run") + ": 그런 파일이나 디렉터리가 없습니다; ",
         files.At("gone")},
        {"a relative runtime folder",
         home,
         {"XDG_RUNTIME_DIR=" + relativeRuntime},
         "XDG_RUNTIME_DIR",
         "XDG_RUNTIME_DIR=" + relativeRuntime + ": 절대 경로가 아닙니다; ",
         relativeRuntime},
        {"a runtime folder a bus address escapes",
         home,
         {"XDG_RUNTIME_DIR=" + escapedRuntime},
         "XDG_RUNTIME_DIR",
         "XDG_RUNTIME_DIR=" + escapedRuntime + ": 경로에 D-Bus 주소가 이스케이프하는 문자가 있어 ",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_home = c.home;
        std::filesystem::remove_all(m_home + "/.cache");
        if (c.cacheAFile)
            std::ofstream(m_home + "/.cache").flush();
        std::vector<std::string> wrapper = {"env", "-u", "DBUS_SESSION_BUS_ADDRESS"};
        wrapper.insert(wrapper.end(), c.environment.begin(), c.environment.end());
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({}, wrapper));
        const bool started = WaitForRequest(KoreanHost(), kKoreanLoaded, before) >= 0;
        EXPECT_TRUE(started);
        if (!started) {
            Stop();
            continue;
        }
        EXPECT_GE(WaitForRequest(EnglishHost(), LoadedBeacon("/en/game/"), before), 0);
        const std::string used = VariableOfProgram(c.variable);
        struct stat info = {};
        EXPECT_EQ(stat(used.c_str(), &info), 0) << used;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << used;
        EXPECT_EQ(info.st_mode & 07777, 0700u) << used;
        EXPECT_FALSE(BusLauncherRunning());
        Stop();
        EXPECT_FALSE(std::filesystem::exists(used)) << used;
        if (!c.notMade.empty()) {
            EXPECT_FALSE(std::filesystem::exists(c.notMade)) << c.notMade;
        }
        const std::string said = StandardError();
        EXPECT_EQ(Occurrences(said, "ORVANTE: "), c.said.empty() ? 0 : 1) << said;
        EXPECT_EQ(Occurrences(said, "ORVANTE: " + c.said), c.said.empty() ? 0 : 1) << said;
    }
    m_home = home;
}

// Where no folder of the program's own can be made either, it says so in one line and ends
// with a failure, before it looks for a display.
TEST_F(StartEnvironment, NoFolderForTheEngineEndsTheStartWithOneLine)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const std::vector<std::string> wrapper = {
        "env",
        "-u",
        "XDG_RUNTIME_DIR",
        "-u",
        "TMPDIR",
        "unshare",
        "-m",
        "--propagation",
        "private",
        "sh",
        "-c",
        "mount --bind /tmp /tmp && mount -o remount,bind,ro /tmp && exec \"$0\" \"$@\""};
    ASSERT_TRUE(Start({}, wrapper));
    EXPECT_EQ(WaitForExit(), 1);
    const std::string said = StandardError();
    EXPECT_EQ(Occurrences(said, "ORVANTE: "), 1) << said;
    // The reason is the C library's, whose wording differs between releases.
    EXPECT_EQ(said.rfind("ORVANTE: XDG_RUNTIME_DIR: 설정되어 있지 않습니다; 대신 쓸 폴더도 만들 수 없어 시작하지 "
                         "않습니다: /tmp: ",
                         0),
              0u)
        << said;
}

// Under a Korean UTF-8 locale and under no locale at all, what the program and the libraries in
// its process and in its web processes say reads in Hangul, of which the plain C locale's ASCII
// would make a "?" each. A folder in the profile's place gives a message of the program's own, a
// cache folder it may not write one of the graphics library's, in each process that draws.
TEST_F(StartEnvironment, StandardErrorReadsInHangulUnderAKoreanOrNoLocale)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const locale_t korean = newlocale(LC_CTYPE_MASK, "ko_KR.UTF-8", nullptr);
    if (korean == nullptr)
        GTEST_SKIP() << "the ko_KR.UTF-8 locale is not generated here";
    freelocale(korean);
    const ScratchFolder files;
    const std::string profile = ProfilePath();
    std::filesystem::create_directories(profile);
    const std::string cache = files.At("cache");
    mkdir(cache.c_str(), 0555);
    const struct {
        const char* name;
        std::vector<std::string> locale;  // as env makes it
    } cases[] = {{"ko_KR.UTF-8", {"LANG=ko_KR.UTF-8"}}, {"no locale", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> wrapper = kWithoutLocale;
        wrapper.push_back("XDG_CACHE_HOME=" + cache);
        wrapper.insert(wrapper.end(), c.locale.begin(), c.locale.end());
        wrapper.insert(wrapper.end(), kWithoutFileOverride.begin(), kWithoutFileOverride.end());
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({}, wrapper));
        EXPECT_GE(WaitForRequest(KoreanHost(), kKoreanLoaded, before), 0);
        EXPECT_TRUE(WaitForActiveWindowTitle("Orvante - ORVANTE"));
        Stop();
        const std::string said = StandardError();
        EXPECT_NE(said.find("ORVANTE: " + profile + ": 디렉터리입니다; "), std::string::npos) << said;
        EXPECT_EQ(said.find("??"), std::string::npos) << said;
        const std::string reason = "shader cache (허가 거부)";
        for (std::size_t at = said.find("shader cache ("); at != std::string::npos;
             at = said.find("shader cache (", at + 1))
            EXPECT_EQ(said.compare(at, reason.size(), reason), 0) << said.substr(at, reason.size());
    }
}

// The same line in every locale: Hangul where the locale's set is UTF-8 and where it is the plain
// C locale's ASCII, which holds no Hangul; a locale with a set of its own gets the line in that
// set, a "?" for each character it cannot hold. An address that is no D-Bus address is said before
// the display is looked for, and without a display the program ends there.
TEST_F(StartEnvironment, WhatItSaysReadsInHangulWhereverTheLocalesSetAllows)
{
    // Locales of sets other than UTF-8, made for the test alone and found through LOCPATH.
    const ScratchFolder locales("locales");
    for (const std::string name : {"ko_KR.EUC-KR", "en_US.ISO-8859-1"}) {
        const std::size_t dot = name.find('.');
        const std::string command =
            "localedef -i " + name.substr(0, dot) + " -f " + name.substr(dot + 1) + " '" + locales.At(name) + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    const std::string line = "ORVANTE: DBUS_SESSION_BUS_ADDRESS=garbage: D-Bus 주소로 읽을 수 없습니다; 이 주소 없이 "
                             "시작합니다.\n";
    const std::string made = "LOCPATH=" + locales.Path();
    const struct {
        const char* name;
        std::vector<std::string> locale;  // as env makes it
        const char* charset;              // of what is written
    } cases[] = {
        {"no locale", {}, "UTF-8"},
        {"C", {"LANG=C"}, "UTF-8"},
        {"POSIX", {"LANG=POSIX"}, "UTF-8"},
        {"C over a Korean desktop", {"LANG=ko_KR.UTF-8", "LC_ALL=C"}, "UTF-8"},
        {"C.UTF-8", {"LANG=C.UTF-8"}, "UTF-8"},
        {"ko_KR.UTF-8", {"LANG=ko_KR.UTF-8"}, "UTF-8"},
        {"ko_KR.EUC-KR", {made, "LANG=ko_KR.EUC-KR"}, "EUC-KR"},
        {"en_US.ISO-8859-1", {made, "LANG=en_US.ISO-8859-1"}, "ISO-8859-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expected = InCharacterSet(line, c.charset);
        ASSERT_FALSE(expected.empty()) << "no conversion to " << c.charset;
        std::vector<std::string> wrapper = kWithoutLocale;
        wrapper.insert(wrapper.end(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS=garbage"});
        wrapper.insert(wrapper.end(), c.locale.begin(), c.locale.end());
        ASSERT_TRUE(Start({}, wrapper));
        ASSERT_EQ(WaitForExit(), 1);
        const std::string said = StandardError();
        EXPECT_NE(said.find(expected), std::string::npos) << said;
    }
}

// On software GL (Xvfb's, as every test display here has) WebKit's DMA-BUF renderer costs memory
// and CPU for nothing seen, so the program turns it off for its processes; a setting of the
// user's stands, whatever it is.
TEST_F(StartEnvironment, SoftwareGlTurnsTheDmaBufRendererOffUnlessTheUserChose)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const struct {
        const char* name;
        std::vector<std::string> environment;  // as env makes it
        const char* given;                     // what the engine's processes get
    } cases[] = {
        {"nothing set", {"-u", "WEBKIT_DISABLE_DMABUF_RENDERER"}, "1"},
        {"the user keeps it on", {"WEBKIT_DISABLE_DMABUF_RENDERER=0"}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> wrapper = {"env"};
        wrapper.insert(wrapper.end(), c.environment.begin(), c.environment.end());
        const std::size_t before = ReadSiteLog().size();
        ASSERT_TRUE(Start({}, wrapper));
        EXPECT_GE(WaitForRequest(KoreanHost(), kKoreanLoaded, before), 0);
        EXPECT_EQ(VariableOfProgram("WEBKIT_DISABLE_DMABUF_RENDERER"), c.given);
        Stop();
    }
}

// Without a display the program can do nothing; it says so in Korean, whatever is wrong with
// the display it was given.
TEST_F(StartEnvironment, ADisplayThatCannotBeOpenedIsSaidInKorean)
{
    const struct {
        const char* name;
        std::vector<std::string> display;  // as env makes it
    } cases[] = {{"no display", {}}, {"a display nobody serves", {"DISPLAY=:7919"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> wrapper = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY"};
        wrapper.insert(wrapper.end(), c.display.begin(), c.display.end());
        ASSERT_TRUE(Start({}, wrapper));
        ASSERT_EQ(WaitForExit(), 1);
        EXPECT_EQ(StandardError(), "ORVANTE: 화면을 열 수 없습니다. DISPLAY 환경 변수가 설정되어 있고 올바른지 "
                                   "확인하십시오.\n");
    }
}

}  // namespace
