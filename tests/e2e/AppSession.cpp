/*
 * Runs the real program for a test and watches it from outside: posix_spawnp starts it in a
 * scratch home, xdotool supplies keys and clicks, and results come from its standard error, the
 * active window and the site's request log. m_pid is the one instance that Stop and WaitForExit
 * act on; Start and BringBack park the previous one in m_others. The instances all append to one
 * error file, and m_errorsFrom marks where the latest start begins in it, so StandardError and
 * Trace read from there.
 */
#include "AppSession.h"

#include "Wait.h"
#include "pairing/SiteHosts.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string Narrow(const wchar_t* text)
{
    std::string out;
    for (; *text != 0; ++text)
        out += static_cast<char>(*text);  // host names are ASCII
    return out;
}

}  // namespace

// The command's exit status is dropped, so a failed command looks like one that printed nothing:
// callers get an empty string, which std::atoi turns into 0.
std::string AppSession::Output(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string AppSession::KoreanHost() { return Narrow(KoreanSiteHost); }
std::string AppSession::EnglishHost() { return Narrow(EnglishSiteHost); }

void AppSession::SetUp()
{
    m_homeFolder = std::make_unique<ScratchFolder>("home");
    m_home = m_homeFolder->Path();
    // Beside the home, so that the program never sees it among its own files.
    m_errorPath = m_home + ".stderr";
}

void AppSession::TearDown()
{
    Stop();
    // Once Stop has reaped a process, m_pid is -1, so BringBack parks nothing and each round
    // shortens m_others by one.
    while (!m_others.empty()) {
        BringBack(m_others.back());
        Stop();
    }
    // The error file must be read before it is removed below.
    if (HasFailure())
        std::fprintf(stderr, "The program's standard error:\n%s\n", Contents(m_errorPath).c_str());
    m_homeFolder.reset();
    std::remove(m_errorPath.c_str());
}

void AppSession::BringBack(int pid)
{
    // With 10 current and 7 parked, BringBack(7) leaves 10 parked and 7 current. m_errorsFrom does
    // not move, so StandardError and Trace still read from the latest Start.
    m_others.erase(std::remove(m_others.begin(), m_others.end(), pid), m_others.end());
    if (m_pid > 0)
        m_others.push_back(m_pid);
    m_pid = pid;
    std::system(("xdotool search --onlyvisible --pid " + std::to_string(pid) +
                 " --name ORVANTE windowactivate --sync >/dev/null 2>&1")
                    .c_str());
}

namespace {

// How wx writes a step traced under the program's mask: "12:00:00: Trace: (orvante) step".
constexpr char kTraced[] = "Trace: (orvante) ";

}  // namespace

std::string AppSession::StandardError() const
{
    std::istringstream lines(Contents(m_errorPath).substr(m_errorsFrom));
    std::string said;
    for (std::string line; std::getline(lines, line);)
        if (line.find(kTraced) == std::string::npos)
            said += line + "\n";
    return said;
}

bool AppSession::WaitForStandardError(const std::string& part, int times, std::chrono::milliseconds timeout) const
{
    // More than `times` occurrences also end the wait; a test that needs an exact number counts
    // again afterwards.
    return WaitFor([&] { return Occurrences(StandardError(), part) >= times; }, timeout);
}

int AppSession::Occurrences(const std::string& text, const std::string& part)
{
    int n = 0;
    // Each search resumes behind the last match, so "aa" occurs twice in "aaaa". `part` must not
    // be empty, or the search would not advance.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

std::vector<std::string> AppSession::Trace() const
{
    std::istringstream lines(Contents(m_errorPath).substr(m_errorsFrom));
    std::vector<std::string> steps;
    // The text behind the mark is the step: "12:00:00: Trace: (orvante) mirroring armed" gives
    // "mirroring armed". The 1 taken off sizeof is the array's terminating zero.
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t at = line.find(kTraced); at != std::string::npos)
            steps.push_back(line.substr(at + sizeof kTraced - 1));
    return steps;
}

int AppSession::WaitForTrace(const std::string& step, std::chrono::milliseconds timeout) const
{
    int found = -1;
    auto traced = [&] {
        const std::vector<std::string> steps = Trace();
        // The oldest step with this beginning wins, so a step that was traced before the call ends
        // the wait at once. A caller waiting for a repeat has to compare the index with the number
        // of steps it had seen.
        const auto it =
            std::find_if(steps.begin(), steps.end(), [&](const std::string& seen) { return seen.rfind(step, 0) == 0; });
        found = it != steps.end() ? static_cast<int>(it - steps.begin()) : -1;
        return found >= 0;
    };
    if (!WaitFor(traced, timeout)) {
        std::fprintf(stderr, "Waited %lld ms for the program to trace \"%s\"; it traced:\n",
                     static_cast<long long>(timeout.count()), step.c_str());
        for (const std::string& seen : Trace())
            std::fprintf(stderr, "  %s\n", seen.c_str());
    }
    return found;
}

void AppSession::Stop()
{
    // kill takes 0 and -1 as whole groups of processes, so it must never be reached without a real
    // process id.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    WaitForExit(std::chrono::seconds(5));
    // WaitForExit sets m_pid to -1 when the program has ended; a positive value here means it is
    // still running.
    if (m_pid > 0) {
        std::fprintf(stderr, "The program (%d) did not end within 5 s of SIGTERM; killing it.\n", m_pid);
        kill(m_pid, SIGKILL);
    }
    // Reaps the process after SIGKILL, which would otherwise remain as a zombie.
    WaitForExit(std::chrono::seconds(5));
}

bool AppSession::Start(const std::vector<std::string>& arguments, const std::vector<std::string>& wrapper)
{
    // The program traces its steps, which StandardError leaves out and Trace reads.
    std::vector<std::string> environment = {"HOME=" + m_home, "XDG_DATA_HOME=" + m_home + "/data", "WXTRACE=orvante"};
    // Inherited values of the names set above are left out so that none appears twice. Dropping
    // XDG_CONFIG_HOME with the other XDG_ names keeps the profile in .config under the scratch
    // home, where ProfileFolder looks.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        // The session's runtime folder stays: services it starts (the accessibility bus) keep
        // their sockets there, where a later run still finds them.
        if (entry.rfind("HOME=", 0) != 0 && entry.rfind("WXTRACE=", 0) != 0 &&
            (entry.rfind("XDG_", 0) != 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0))
            environment.push_back(entry);
    }
    // These pointers lead into the strings of `environment` and `command`, so neither vector may
    // change between here and the spawn. Both arrays must end with a null pointer.
    std::vector<char*> envp, argv;
    for (std::string& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The wrapper comes first and is what PATH is searched for. m_pid is the wrapper's process,
    // and becomes the program's own when the wrapper replaces itself with it, as env and setpriv
    // do.
    std::vector<std::string> command = wrapper;
    command.push_back(ORVANTE_EXECUTABLE);
    command.insert(command.end(), arguments.begin(), arguments.end());
    for (std::string& a : command)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    if (m_pid > 0)
        m_others.push_back(m_pid);
    // Measured before the spawn, so that the new instance's first line is already counted as its
    // own.
    m_errorsFrom = Contents(m_errorPath).size();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_APPEND lets several running instances share the file without overwriting each other's
    // lines.
    posix_spawn_file_actions_addopen(&actions, 2, m_errorPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    m_started = std::chrono::steady_clock::now();
    const bool started = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    return started;
}

int AppSession::WaitForExit(std::chrono::seconds timeout)
{
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the program runs and its id once it has ended, which
    // also reaps it. With no current instance the wait ends at once and the result is -1.
    const bool ended = WaitFor([&] { return m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) == m_pid; }, timeout);
    if (!ended || m_pid <= 0)
        return -1;
    // A reaped id can be given to another process, so it is forgotten before Stop could signal it.
    m_pid = -1;
    // A death by signal is reported as shells do: SIGKILL, 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string AppSession::ActiveWindowTitle() { return Output("xdotool getactivewindow getwindowname 2>/dev/null"); }

int AppSession::ActiveWindowPid()
{
    return std::atoi(Output("xdotool getactivewindow getwindowpid 2>/dev/null").c_str());
}

bool AppSession::WaitForActiveWindowTitle(const std::string& title, std::chrono::seconds timeout)
{
    std::string seen;
    if (WaitFor([&] { return (seen = ActiveWindowTitle()) == title; }, timeout))
        return true;
    std::fprintf(stderr, "Waited %lld s for the active window \"%s\"; it is \"%s\".\n",
                 static_cast<long long>(timeout.count()), title.c_str(), seen.c_str());
    return false;
}

AppSession::Geometry AppSession::ActiveWindowGeometry()
{
    Geometry g;
    // xdotool's own geometry counts the window manager's frame offset twice; xwininfo's does not.
    std::istringstream lines(Output("xwininfo -id \"$(xdotool getactivewindow)\" 2>/dev/null"));
    // The keys include xwininfo's two leading spaces. "  Width: 760" sets width to 760, and
    // without an active window all four fields stay 0.
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string key = line.substr(0, colon);
        const int value = std::atoi(line.c_str() + colon + 1);
        if (key == "  Absolute upper-left X")
            g.x = value;
        if (key == "  Absolute upper-left Y")
            g.y = value;
        if (key == "  Width")
            g.width = value;
        if (key == "  Height")
            g.height = value;
    }
    return g;
}

AppSession::Geometry AppSession::ScreenGeometry()
{
    Geometry g;
    std::istringstream(Output("xdotool getdisplaygeometry")) >> g.width >> g.height;
    return g;
}

bool AppSession::FocusPage()
{
    // Only requests logged after this point count, so an earlier click's beacon cannot pass for
    // this one's.
    const std::size_t from = ReadSiteLog().size();
    // The page fills the window below the bands and the tabs; its lower middle is page for sure.
    const Geometry g = ActiveWindowGeometry();
    // A window of 1100x800 at 0,0 is clicked at 550,533.
    const std::string click = "xdotool mousemove " + std::to_string(g.x + g.width / 2) + " " +
                              std::to_string(g.y + g.height * 2 / 3) + " click 1";
    // The view takes the keyboard as it takes the press, before the page hears of it.
    const auto heard = [&] {
        const std::vector<LoggedRequest> requests = ReadSiteLog();
        return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(from), requests.end(),
                           [](const LoggedRequest& r) { return r.path.rfind("/beacon?pressed=", 0) == 0; });
    };
    // A page that has just come into view in a tab can miss a click made before it is first drawn
    // there, as a person would find: it is clicked again while it has heard none.
    for (int tries = 0; tries < 5; ++tries) {
        std::system(click.c_str());
        if (WaitFor(heard, std::chrono::seconds(2)))
            return true;
    }
    return false;
}

bool AppSession::ClickTabOfColour(const std::string& rgb)
{
    // The middle of the pixels in that colour, read off a screenshot of the whole screen.
    std::istringstream hits(
        Output("import -window root -depth 8 txt:- 2>/dev/null | grep -i '" + rgb + "' | cut -d: -f1"));
    // Each hit is "x,y". The click goes to their mean: 100,40 and 120,44 give 110,42. The colour
    // should therefore show in one place only, as the mean of two patches lies between them.
    long sumX = 0, sumY = 0, count = 0;
    for (std::string hit; std::getline(hits, hit);) {
        const std::size_t comma = hit.find(',');
        if (comma == std::string::npos)
            continue;
        sumX += std::atol(hit.c_str());
        sumY += std::atol(hit.c_str() + comma + 1);
        ++count;
    }
    if (count == 0)
        return false;
    std::system(("xdotool mousemove " + std::to_string(sumX / count) + " " + std::to_string(sumY / count) + " click 1")
                    .c_str());
    return true;
}

void AppSession::Keys(const std::vector<std::string>& keys)
{
    // One xdotool call sends all keys in order, 60 ms apart. The names reach the shell unquoted,
    // so they must be plain key names.
    std::string command = "xdotool key --delay 60";
    for (const std::string& key : keys)
        command += " " + key;
    std::system(command.c_str());
}

void AppSession::FollowLink(int n)
{
    // Links are counted from where the focus stands: 2 sends Tab, Tab, Return. `n` must not be
    // negative, since the cast would make it a huge count.
    std::vector<std::string> keys(static_cast<std::size_t>(n), "Tab");
    keys.push_back("Return");
    Keys(keys);
}
