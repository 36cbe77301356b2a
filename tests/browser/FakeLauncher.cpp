/*
 * Puts a shell script named xdg-open in a scratch folder at the head of PATH, so that a launch by
 * name runs the script, which appends its arguments to a file that Opened reads back.
 * WaitUntilIdle looks through /proc for children still running it. PATH belongs to the whole
 * process and is put back by the destructor, so instances that overlap must end in reverse order.
 */
#include "FakeLauncher.h"

#include "GuiTest.h"
#include "TestFiles.h"

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>

#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <sys/stat.h>

namespace {

// The name may itself hold parentheses, hence the last closing one: "7 (a) b) S 1" gives "a) b".
std::string NameOf(const std::string& stat)
{
    const std::size_t open = stat.find('('), close = stat.rfind(')');
    return open != std::string::npos && close != std::string::npos ? stat.substr(open + 1, close - open - 1) : "";
}

std::string StatOf(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string line;
    std::getline(stat, line);
    return line;
}

// Whether a child of this process runs the launcher, or is forked and about to; one that has
// ended but is not yet reaped has written what it was given.
bool LauncherRunning()
{
    // A forked child bears this process's name until it executes the launcher.
    const std::string self = NameOf(StatOf(std::to_string(getpid())));
    bool running = false;
    DIR* proc = opendir("/proc");
    for (dirent* entry; !running && proc != nullptr && (entry = readdir(proc)) != nullptr;) {
        const std::string line = StatOf(entry->d_name);
        const std::size_t close = line.rfind(')');
        // In "57 (xdg-open) S 40" the parenthesis closes at 12, the state is at 14 and the
        // parent's id starts at 16. Entries of /proc that are no process give an empty line and
        // are skipped here.
        if (close == std::string::npos || close + 4 > line.size())
            continue;
        const std::string name = NameOf(line);
        const char state = line[close + 2];
        running = (name == "xdg-open" || name == self) && std::atoi(line.c_str() + close + 4) == getpid() &&
                  state != 'Z' && state != 'X';
    }
    if (proc != nullptr)
        closedir(proc);
    return running;
}

}  // namespace

FakeLauncher::FakeLauncher(Outcome outcome)
{
    wxGetEnv("PATH", &m_path);
    if (outcome == Outcome::Missing) {
        // The scratch folder alone, with no script written to it.
        wxSetEnv("PATH", wxString::FromUTF8(m_folder.Path()));
        return;
    }
    // 3: "no method available for opening" the address.
    WriteFile(m_folder.At("xdg-open"), "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + m_folder.At("opened") + "'\nexit " +
                                           (outcome == Outcome::FindsNoHandler ? "3" : "0") + "\n");
    chmod(m_folder.At("xdg-open").c_str(), 0755);
    wxSetEnv("PATH", wxString::FromUTF8(m_folder.Path()) + ":" + m_path);
}

FakeLauncher::~FakeLauncher() { wxSetEnv("PATH", m_path); }

wxArrayString FakeLauncher::Opened() const
{
    return wxStringTokenize(wxString::FromUTF8(Contents(m_folder.At("opened"))), "\n");
}

bool FakeLauncher::WaitUntilIdle() const
{
    // Pending events may still start a launcher, so they are dispatched before the processes are
    // looked at.
    Drain();
    return WaitUntil([] { return !LauncherRunning(); });
}
