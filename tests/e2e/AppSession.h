#pragma once

#include "ScratchFolder.h"
#include "SiteLog.h"
#include "TestFiles.h"
#include "Wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

/// The real program, started as a user would start it, on the display it was given; the site's
/// request log tells what it loaded. The helpers that drive it from outside need an X server.
class AppSession : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Starts build/ORVANTE with `arguments` and a fresh profile, through `wrapper` (a command
    /// and its options, found on PATH) when one is given; returns false if it could not start.
    /// An instance started before goes on running beside the new one.
    bool Start(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& wrapper = {});
    /// Makes the instance with process id `pid`, started earlier and still running, the one
    /// that Stop and WaitForExit act on, and activates its window.
    void BringBack(int pid);
    /// What the instance started last has written to standard error so far, its traced steps
    /// left out.
    std::string StandardError() const;
    /// Waits until standard error holds `part` `times` times; false after `timeout`.
    bool WaitForStandardError(const std::string& part, int times,
                              std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    /// How often `part` occurs in `text`, occurrences not overlapping.
    static int Occurrences(const std::string& text, const std::string& part);
    /// The steps the instance started last has traced so far ("navigate <address>", "mirroring
    /// armed"), oldest first.
    std::vector<std::string> Trace() const;
    /// Waits until the instance started last has traced a step beginning with `step`; returns
    /// its index in Trace(), or -1 after `timeout`, when it also says what was traced instead.
    int WaitForTrace(const std::string& step, std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;
    /// Ends the program as the session does at its end: SIGTERM, then SIGKILL if it lingers.
    void Stop();
    /// Waits for the program to end and returns its exit status, or -1 after `timeout`.
    int WaitForExit(std::chrono::seconds timeout = std::chrono::seconds(20));

    /// Title of the window that has the focus.
    static std::string ActiveWindowTitle();
    /// Process id of the program owning the window that has the focus; 0 when none is known.
    static int ActiveWindowPid();
    /// Waits until the active window's title is `title`.
    static bool WaitForActiveWindowTitle(const std::string& title,
                                         std::chrono::seconds timeout = std::chrono::seconds(10));
    struct Geometry {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// Position and size of the window that has the focus, frame excluded.
    static Geometry ActiveWindowGeometry();
    /// Size of the X screen.
    static Geometry ScreenGeometry();
    /// Clicks the middle of the active window's page area, giving the page the keyboard; false
    /// when the stand-in page never heard of the click.
    static bool FocusPage();
    /// Clicks the first tab drawn in `rgb` ("#94AFE6"); false when no such tab is on screen. The
    /// frame's title tells when the tab has become the active one.
    static bool ClickTabOfColour(const std::string& rgb);
    /// Sends keys as xdotool names them ("Tab", "ctrl+n", "Return").
    static void Keys(const std::vector<std::string>& keys);
    /// Follows the `n`-th link of the page that has the keyboard.
    static void FollowLink(int n);

    /// What `command`, run by the shell, writes on standard output, without the last line break.
    static std::string Output(const std::string& command);
    /// A wrapper for Start: root reads every file whatever its mode; without these capabilities
    /// it is refused like anyone.
    static inline const std::vector<std::string> kWithoutFileOverride = {
        "setpriv", "--bounding-set=-dac_override,-dac_read_search"};

    static std::string KoreanHost();
    static std::string EnglishHost();

    /// The profile's folder under the configuration folder: the registry key the program was
    /// generated with.
    static constexpr char kProfileFolder[] = "로컬 응용 프로그램 마법사에서 생성된 응용 프로그램";
    /// The profile's folder and file in the home the program is started with.
    std::string ProfileFolder() const { return m_home + "/.config/" + kProfileFolder; }
    std::string ProfilePath() const { return ProfileFolder() + "/ORVANTE.conf"; }

    std::chrono::steady_clock::time_point m_started;
    std::string m_home;
    int m_pid = -1;

private:
    std::unique_ptr<ScratchFolder> m_homeFolder;
    std::vector<int> m_others;  // instances started before, still running
    std::string m_errorPath;    // every instance's standard error
    std::size_t m_errorsFrom = 0;
};
