/*
 * Checks how CSessionBus judges D-Bus session addresses and what it leaves in the environment. The
 * BusFolder fixture builds real sockets and files in a scratch folder, so the verdicts come from
 * actual connection attempts and path lookups. One test passes address strings straight to
 * WhyUnusable; the other sets the environment variables, runs KeepUsableOnly and compares the
 * resulting address and the standard error text. That second test works on process-wide state, so
 * each case sets up its variables afresh.
 */
#include "desktop/SessionBus.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The reasons are Korean; standard error carries them in the locale's set.
class Utf8Locale : public testing::Environment {
public:
    void SetUp() override { std::setlocale(LC_CTYPE, "C.UTF-8"); }
};
// Registration has to happen before the tests run, which a namespace-scope initializer ensures.
// GoogleTest takes ownership of the object, so nothing here deletes it.
testing::Environment* const kUtf8Locale = testing::AddGlobalTestEnvironment(new Utf8Locale);

// A folder with a socket that is listened on, one that nobody listens on any more, and a file.
class BusFolder : public testing::Test {
protected:
    void SetUp() override
    {
        m_listening = Bind(m_folder + "/alive");
        listen(m_listening, 4);
        mkdir((m_folder + "/한 글").c_str(), 0700);
        // The space and the Korean letters force escapes into this socket's address:
        // %ed%95%9c%20%ea%b8%80 is the folder name in UTF-8.
        m_listeningEscaped = Bind(m_folder + "/한 글/alive");
        listen(m_listeningEscaped, 4);
        // Closing a bound socket leaves its file in place, so the path still exists but connecting
        // to it is refused.
        close(Bind(m_folder + "/dead"));
        std::ofstream(m_folder + "/file").flush();
    }
    void TearDown() override
    {
        close(m_listening);
        close(m_listeningEscaped);
    }

    // Returns a bound socket that does not listen yet; the caller calls listen where needed and
    // closes the descriptor.
    static int Bind(const std::string& path)
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // Copies at most one byte less than the array holds, so the zero from the initializer
        // stays as terminator. The scratch path must be short enough to fit.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
        return fd;
    }

    const ScratchFolder m_scratch{"bus"};
    // Must stay declared after m_scratch: members are initialized in declaration order, and this
    // one reads the other's path.
    const std::string m_folder = m_scratch.Path();
    int m_listening = -1;
    int m_listeningEscaped = -1;
};

TEST_F(BusFolder, OnlyAnAddressThatCannotServeIsUnusable)
{
    // Escapes alone do not decide: %61live decodes to "alive" and is usable, while the escaped
    // folder is refused although its socket is listened on. In a list separated by semicolons, one
    // live entry is enough.
    const struct {
        const char* name;
        std::string address;
        const char* reason;  // part of why it is unusable; null: usable
    } cases[] = {
        {"folder gone", "unix:path=" + m_folder + "/gone/bus", "그런 파일이나 디렉터리가 없습니다"},
        {"socket nobody listens on", "unix:path=" + m_folder + "/dead", "연결이 거부됨"},
        {"regular file", "unix:path=" + m_folder + "/file", "소켓이 아닙니다"},
        {"garbage", "garbage", "D-Bus 주소로 읽을 수 없습니다"},
        {"empty", "", "D-Bus 주소로 읽을 수 없습니다"},
        {"key without a value", "unix:path", "D-Bus 주소로 읽을 수 없습니다"},
        {"escape cut off", "unix:path=/tmp/bus%2", "D-Bus 주소로 읽을 수 없습니다"},
        {"escape no hex", "unix:path=/tmp/bus%-1", "D-Bus 주소로 읽을 수 없습니다"},
        {"listening socket", "unix:path=" + m_folder + "/alive,guid=0123456789abcdef", nullptr},
        {"listening socket, escaped", "unix:path=" + m_folder + "/%61live", nullptr},
        {"listening socket in a folder the address escapes", "unix:path=" + m_folder + "/%ed%95%9c%20%ea%b8%80/alive",
         "이스케이프되어 웹 엔진의 샌드박스가 쓸 수 없습니다"},
        {"abstract socket", "unix:abstract=/tmp/dbus-XXXXXXXX", nullptr},
        {"empty abstract socket", "unix:abstract=", nullptr},
        {"tcp", "tcp:host=localhost,port=1", nullptr},
        {"no bus on purpose", "disabled:", nullptr},
        {"a dead entry before a live one", "unix:path=" + m_folder + "/dead;unix:path=" + m_folder + "/alive", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty reason means usable, which is what a null in the table expects.
        const std::string reason = CSessionBus::WhyUnusable(c.address.c_str()).utf8_string();
        if (c.reason == nullptr) {
            EXPECT_EQ(reason, "");
        } else {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

// What the environment holds for the program's libraries once the check has run, and what was
// said about it. Whether the home could record a bus that GLib started makes no difference: none
// is started.
TEST_F(BusFolder, AnUnusableAddressIsDroppedWithOneLineAndNoBusIsEverStarted)
{
    const std::string dead = "unix:path=" + m_folder + "/dead";
    const std::string alive = "unix:path=" + m_folder + "/alive";
    const std::string home = m_folder + "/home";
    // Never created, unlike home, so it stands for a home folder that does not exist.
    const std::string gone = m_folder + "/no-such-home";
    const struct {
        const char* name;
        std::optional<std::string> address;
        std::string runtime;              // XDG_RUNTIME_DIR
        std::string home;                 // HOME
        std::optional<std::string> kept;  // the address afterwards; none: unset
        bool said;
    } cases[] = {
        {"usable address kept", alive, m_folder, gone, alive, false},
        {"unusable address, no bus in the runtime folder", dead, m_folder, home, std::string("disabled:"), true},
        {"unusable address, no bus anywhere, no home to record one", dead, m_folder, gone, std::string("disabled:"),
         true},
        {"unusable address, a bus in the runtime folder", dead, m_folder + "/runtime", gone, std::nullopt, true},
        {"no address, no bus in the runtime folder", std::nullopt, m_folder, home, std::string("disabled:"), false},
        {"no address, no bus anywhere, no home to record one", std::nullopt, m_folder, gone, std::string("disabled:"),
         false},
        {"no address, a bus in the runtime folder", std::nullopt, m_folder + "/runtime", gone, std::nullopt, false},
    };
    std::system(("mkdir '" + home + "'").c_str());
    // Copied into a string because the setenv calls below may invalidate the pointer getenv
    // returned.
    const std::string ownHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    std::system(("mkdir '" + m_folder + "/runtime'").c_str());
    // With no address set, D-Bus clients fall back to the socket "bus" in XDG_RUNTIME_DIR. The
    // cases using this folder therefore expect the variable unset, the others "disabled:".
    const int runtimeBus = Bind(m_folder + "/runtime/bus");
    listen(runtimeBus, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.address)
            setenv("DBUS_SESSION_BUS_ADDRESS", c.address->c_str(), 1);
        else
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", c.runtime.c_str(), 1);
        setenv("HOME", c.home.c_str(), 1);
        // Capturing starts just before the call and ends right after it, so the text compared is
        // what KeepUsableOnly wrote.
        testing::internal::CaptureStderr();
        CSessionBus::KeepUsableOnly();
        const std::string said = testing::internal::GetCapturedStderr();
        const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        EXPECT_EQ(after != nullptr, c.kept.has_value());
        // The check above does not stop the test on a mismatch, so both sides are tested before
        // being dereferenced.
        if (after != nullptr && c.kept) {
            EXPECT_EQ(after, *c.kept);
        }
        if (c.said) {
            // The whole output is compared, so a second line would fail too. Each case that
            // expects a message starts from the dead address.
            EXPECT_EQ(said,
                      "ORVANTE: DBUS_SESSION_BUS_ADDRESS=" + dead + ": 연결이 거부됨; 이 주소 없이 시작합니다.\n");
        } else {
            EXPECT_EQ(said, "");
        }
    }
    close(runtimeBus);
    // Puts HOME back for tests that run later in the same process.
    setenv("HOME", ownHome.c_str(), 1);
}

}  // namespace
