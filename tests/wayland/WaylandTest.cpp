#include "AppSession.h"
#include "res/AppIdentity.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The inodes of the sockets process `pid` holds.
std::set<std::string> SocketInodes(int pid)
{
    std::set<std::string> inodes;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
        if (target.rfind("socket:[", 0) == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

class Wayland : public AppSession {
protected:
    // Whether process `pid` is a client of the server listening on the Unix socket at `path`: each
    // connection the server accepted there carries that path and names its peer's inode.
    static bool IsConnectedTo(int pid, const std::string& path)
    {
        const std::set<std::string> own = SocketInodes(pid);
        std::istringstream lines(Output("ss -xH src '" + path + "'"));
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string netid, state, received, sent, local, inode, peer, peerInode;
            if (fields >> netid >> state >> received >> sent >> local >> inode >> peer >> peerInode &&
                own.count(peerInode) > 0)
                return true;
        }
        return false;
    }

    // Whether the environment of process `pid` names an X display.
    static bool NamesAnXDisplay(int pid)
    {
        std::ifstream environment("/proc/" + std::to_string(pid) + "/environ");
        for (std::string entry; std::getline(environment, entry, '\0');)
            if (entry.rfind("DISPLAY=", 0) == 0)
                return true;
        return false;
    }
};

// On Wayland the program loads both editions under its desktop entry's application id and
// mirrors a step of the Korean tab's; ended as a session ends it, it keeps the window position
// an earlier run on X stored, which a Wayland client cannot learn, and still saves the size.
TEST_F(Wayland, RunsWithoutXMirrorsAndKeepsTheStoredWindowPosition)
{
    SKIP_WITHOUT_STAND_IN_SITE();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* compositor = std::getenv("WAYLAND_DISPLAY");
    ASSERT_TRUE(runtime != nullptr && compositor != nullptr) << "not started through with-weston";
    const char* steps = std::getenv("ORVANTE_BENCH_CHAIN");
    ASSERT_NE(steps, nullptr) << "the site's Korean game page moves on by itself only with ORVANTE_BENCH_CHAIN set";
    const std::string folder = ProfileFolder();
    std::filesystem::create_directories(folder);
    const std::string profile = folder + "/ORVANTE.conf";
    std::ofstream(profile) << "[Workspace]\nMaximized=0\nX=123\nY=77\nWidth=900\nHeight=640\n";

    // The client side of the protocol, on the program's standard error, tells the application id.
    setenv("WAYLAND_DEBUG", "client", 1);
    ASSERT_TRUE(Start());
    const int korean = WaitForRequest(KoreanHost(), "/ko/game/");
    ASSERT_GE(korean, 0);
    EXPECT_GE(WaitForRequest(EnglishHost(), "/en/game/"), 0);
    // Asked for in this order; which request reaches the server first is the network's choice.
    const int englishAsked = WaitForTrace("navigate https://" + EnglishHost() + "/en/game/");
    const int koreanAsked = WaitForTrace("navigate https://" + KoreanHost() + "/ko/game/");
    ASSERT_GE(koreanAsked, 0);
    EXPECT_GT(englishAsked, koreanAsked);
    EXPECT_TRUE(IsConnectedTo(m_pid, std::string(runtime) + "/" + compositor));
    EXPECT_FALSE(NamesAnXDisplay(m_pid));
    // The desktop finds a Wayland window's entry by the window's application id, the entry's name.
    EXPECT_NE(StandardError().find("set_app_id(\"" + std::string(kAppId) + "\")"), std::string::npos);

    // Four seconds after its load the Korean page goes on to the chain's first page.
    const std::string step = "/chain/?i=0&end=" + std::string(steps) + "&lead=ko&then=en&push=1";
    const int led = WaitForRequest(KoreanHost(), "/ko" + step, static_cast<std::size_t>(korean));
    ASSERT_GE(led, 0);
    EXPECT_GT(WaitForRequest(EnglishHost(), "/en" + step), led);

    kill(m_pid, SIGTERM);
    EXPECT_EQ(WaitForExit(), 0);
    const std::string written = Contents(profile);
    for (const std::string entry : {"X=123", "Y=77", "Width=900", "Height=640", "Maximized=0"})
        EXPECT_NE(written.find("\n" + entry + "\n"), std::string::npos) << entry << " missing from\n" << written;
}

}  // namespace
