/*
 * Runs a private dbus-daemon on a socket in a scratch folder and reads a program's accessible tree
 * over it. The constructor fixes the address, which Wrapper() gives to the program and Tree() to
 * the reader command, so that both meet on one bus. WaitForTree() repeats Tree() until a condition
 * holds, and the destructor ends the daemon.
 */
#include "AccessibilityBus.h"

#include "Wait.h"

#include <cstdio>
#include <sstream>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

extern char** environ;

AccessibilityBus::AccessibilityBus()
{
    const std::string socket = m_folder.At("bus");
    m_address = "unix:path=" + socket;
    std::string listen = "--address=" + m_address;
    // With --nofork the daemon stays the spawned process itself, so m_pid is the process the
    // destructor must signal and reap.
    const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", listen.c_str(), nullptr};
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        m_failure = "dbus-daemon could not be started";
        return;
    }
    // Set before the wait, so the destructor stops the daemon even when its socket never appears.
    m_pid = pid;
    struct stat st = {};
    if (!WaitFor([&] { return stat(socket.c_str(), &st) == 0; }, std::chrono::seconds(10)))
        m_failure = "dbus-daemon made no socket within 10 s";
}

AccessibilityBus::~AccessibilityBus()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // Reaps the child, and holds back the destruction of m_folder until the daemon has exited.
    waitpid(m_pid, nullptr, 0);
}

std::vector<std::string> AccessibilityBus::Wrapper() const
{
    return {"env", "-u", "NO_AT_BRIDGE", "DBUS_SESSION_BUS_ADDRESS=" + m_address};
}

std::vector<AccessibleNode> AccessibilityBus::Tree(int pid) const
{
    std::vector<AccessibleNode> tree;
    const std::string command = "DBUS_SESSION_BUS_ADDRESS='" + m_address + "' " ORVANTE_ACCESSIBLE_TREE " " +
                                std::to_string(pid) + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return tree;
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        AccessibleNode node;
        std::string depth, states, box;
        // A line "1\tlabel\tOpen\tvisible,showing\t10,20,80,24" gives depth 1, two states and an
        // 80 by 24 box at 10,20. An empty name between two tabs still counts as a field; a line
        // with too few fields is skipped.
        if (!std::getline(fields, depth, '\t') || !std::getline(fields, node.role, '\t') ||
            !std::getline(fields, node.name, '\t') || !std::getline(fields, states, '\t') || !std::getline(fields, box))
            continue;
        node.depth = std::stoi(depth);
        std::istringstream each(states);
        for (std::string state; std::getline(each, state, ',');)
            node.states.insert(state);
        std::sscanf(box.c_str(), "%d,%d,%d,%d", &node.x, &node.y, &node.width, &node.height);
        tree.push_back(std::move(node));
    }
    return tree;
}

std::vector<AccessibleNode>
AccessibilityBus::WaitForTree(int pid, const std::function<bool(const std::vector<AccessibleNode>&)>& holds,
                              const std::string& what, std::chrono::milliseconds timeout) const
{
    std::vector<AccessibleNode> tree;
    // Storing each reading here keeps the last one for the result and the report.
    if (WaitFor([&] { return holds(tree = Tree(pid)); }, timeout))
        return tree;
    std::fprintf(stderr, "Waited %lld ms for %s in the accessible tree; it read:\n",
                 static_cast<long long>(timeout.count()), what.c_str());
    for (const AccessibleNode& node : tree) {
        std::string states;
        for (const std::string& state : node.states)
            states += (states.empty() ? "" : ",") + state;
        // The empty string padded to twice the depth indents the line: six spaces at depth 3.
        std::fprintf(stderr, "%*s%s \"%s\" [%s]\n", node.depth * 2, "", node.role.c_str(), node.name.c_str(),
                     states.c_str());
    }
    return tree;
}
