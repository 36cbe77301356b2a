// The program started in an environment that is not as it should be: a session bus address left
// over from another session, a home it may not write, a locale other than the build machine's.
#include "AppSession.h"
#include "ScratchFolder.h"

#include <sys/stat.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace std::chrono_literals;

const std::string kKoreanLoaded = LoadedBeacon("/ko/game/");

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

// Under a Korean UTF-8 locale, what the program and the libraries in its process say reads in
// Hangul: the toolkit had left the character set at the C library's ASCII, in which GLib and the
// C library turned every syllable into "?". A folder in the profile's place gives a message of the
// program's own, a cache folder it may not write one of the graphics library's.
TEST_F(StartEnvironment, StandardErrorIsInTheLocalesCharacterSet)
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
    std::vector<std::string> wrapper = {
        "env", "-u", "LC_ALL", "-u", "LC_CTYPE", "LANG=ko_KR.UTF-8", "XDG_CACHE_HOME=" + cache};
    wrapper.insert(wrapper.end(), kWithoutFileOverride.begin(), kWithoutFileOverride.end());
    ASSERT_TRUE(Start({}, wrapper));
    EXPECT_GE(WaitForRequest(KoreanHost(), kKoreanLoaded), 0);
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

}  // namespace
