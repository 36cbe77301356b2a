#include "ScreenReader.h"

#include "TestFiles.h"
#include "Wait.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// What Orca's debug file holds for each thing it would say, the voice after it:
// "12:00:00.000 - SPEECH OUTPUT: 'text' {...}".
constexpr char kSpeech[] = "SPEECH OUTPUT: '";
// Written once Orca has connected to the accessibility registry and follows events: Orca 43,
// then Orca 48.
constexpr const char* kListening[] = {"ORCA: Startup complete", "ORCA: Starting Atspi main event loop"};
// Orca's own lock is a look at the machine's processes: a second Orca of the user refuses to
// start, so the tests that start one take turns.
constexpr char kLockPath[] = "/tmp/orvante-screen-reader.lock";

// Orca's settings, as its preferences dialog would write them: no echo of the keys pressed, so
// that what it says is what the program gave it to say.
constexpr char kSettings[] = R"({"general": {"enableKeyEcho": false, "enableEchoByCharacter": false,
  "enableEchoByWord": false, "activeProfile": ["Default", "default"], "startingProfile": ["Default", "default"]},
  "profiles": {"default": {"profile": ["Default", "default"], "enableKeyEcho": false}},
  "keybindings": {}, "pronunciations": {}})";

}  // namespace

ScreenReader::ScreenReader(const AccessibilityBus& bus, const std::string& language)
{
    m_lock = open(kLockPath, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_lock < 0 || flock(m_lock, LOCK_EX) != 0) {
        m_failure = std::string("the screen reader's lock ") + kLockPath + " could not be taken";
        return;
    }
    std::ofstream(m_folder.At("user-settings.conf")) << kSettings;
    m_log = m_folder.At("orca.log");
    // Orca writes its debug file through a buffer unless the file is a terminal: it runs on one
    // of script's, which writes all it gets to the log at once.
    const std::string orca =
        "orca --disable speech --disable braille --user-prefs " + m_folder.Path() + " --debug-file /dev/tty";
    std::vector<std::string> command = bus.Wrapper();  // env, its options, the bus's address
    command.insert(command.begin() + 1, {"-u", "LC_ALL", "-u", "LC_MESSAGES", "-u", "LANGUAGE"});
    command.insert(command.end(),
                   {"LANG=" + language, "script", "--quiet", "--flush", "--return", "--command", orca, m_log});
    // The lock is this root's: an Orca started from another root, or by hand, is waited for too,
    // and one that got in first between the look and the start makes ours end at once.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!WaitFor([] { return !AnotherOrcaRuns(); }, std::chrono::minutes(3))) {
            m_failure = "another orca of this user kept running";
            return;
        }
        m_failure = Launch(command);
        if (m_failure.empty() || !AnotherOrcaRuns())
            return;
        End();
    }
}

// As Orca itself looks: a process of this user named orca.
bool ScreenReader::AnotherOrcaRuns()
{
    const std::string user = "\nUid:\t" + std::to_string(getuid()) + "\t";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error))
        if (Contents(entry.path() / "comm") == "orca\n" &&
            Contents(entry.path() / "status").find(user) != std::string::npos)
            return true;
    return false;
}

std::string ScreenReader::Launch(std::vector<std::string> command)
{
    std::vector<char*> argv;
    for (std::string& part : command)
        argv.push_back(part.data());
    argv.push_back(nullptr);
    // script ends the session once its input ends: it gets a pipe that stays open while Orca runs.
    int input[2];
    if (pipe2(input, O_CLOEXEC) != 0)
        return "no pipe for script's input";
    m_input = input[1];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const bool started = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    if (!started) {
        m_pid = -1;
        return "script could not be started to run orca";
    }
    const auto listening = [&] {
        const std::string log = Contents(m_log);
        return log.find(kListening[0]) != std::string::npos || log.find(kListening[1]) != std::string::npos;
    };
    const auto ended = [&] {
        if (waitpid(m_pid, nullptr, WNOHANG) != m_pid)
            return false;
        m_pid = -1;
        return true;
    };
    WaitFor([&] { return listening() || ended(); }, std::chrono::seconds(30));
    return listening() ? std::string() : "orca did not start listening; it wrote:\n" + Contents(m_log).substr(0, 2000);
}

// script, the one process here that is this object's own child, ends the terminal's session as it
// ends, and Orca with it; Orca is waited for by name, never signalled by a number that may have
// gone to another process since.
void ScreenReader::End()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        WaitFor([] { return !AnotherOrcaRuns(); }, std::chrono::seconds(20));
    }
    if (m_input >= 0)
        close(m_input);
    m_input = -1;
}

ScreenReader::~ScreenReader()
{
    End();
    if (m_lock >= 0)
        close(m_lock);
}

std::vector<std::string> ScreenReader::Said() const
{
    std::vector<std::string> said;
    std::istringstream lines(Contents(m_log));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t at = line.find(kSpeech);
        if (at == std::string::npos)
            continue;
        const std::size_t from = at + sizeof kSpeech - 1;
        std::size_t end = line.find("'{", from);
        end = end != std::string::npos ? end : line.find("' {", from);
        end = end != std::string::npos ? end : line.rfind('\'');
        said.push_back(line.substr(from, end != std::string::npos && end >= from ? end - from : std::string::npos));
    }
    return said;
}

std::vector<std::string> ScreenReader::WaitToSay(const std::function<bool(const std::string&)>& wanted,
                                                 const std::string& what, std::size_t from,
                                                 std::chrono::milliseconds timeout) const
{
    std::vector<std::string> said;
    const auto found = [&] {
        said = Said();
        for (std::size_t i = from; i < said.size(); ++i)
            if (wanted(said[i])) {
                said.assign(said.begin() + static_cast<std::ptrdiff_t>(from),
                            said.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return true;
            }
        return false;
    };
    if (WaitFor(found, timeout))
        return said;
    std::fprintf(stderr, "Waited %lld ms for the screen reader to say %s; it said:\n",
                 static_cast<long long>(timeout.count()), what.c_str());
    for (std::size_t i = from; i < said.size(); ++i)
        std::fprintf(stderr, "  %s\n", said[i].c_str());
    return {};
}
