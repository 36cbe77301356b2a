#pragma once

#include "ScratchFolder.h"

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

/// One object of a program's accessible tree, as a screen reader reads it.
struct AccessibleNode {
    int depth = 0;     ///< 0 for the application, its windows 1, and so on
    std::string role;  ///< AT-SPI's name of the role's value: "push button", "info bar", "label"
    std::string name;
    std::set<std::string> states;             ///< "visible", "showing", "selected", "checked"...
    int x = 0, y = 0, width = 0, height = 0;  ///< on screen

    bool Has(const std::string& state) const { return states.count(state) != 0; }
};

/// A session bus of its own, on which a program's accessibility bridge and the reader of its tree
/// meet, as a screen reader and the program meet on a desktop. The accessibility services it
/// starts end with it.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    /// Whether the bus runs; when not, Failure() says why.
    bool IsRunning() const { return m_pid > 0; }
    const std::string& Failure() const { return m_failure; }

    /// A wrapper for starting the program on this bus with its accessibility bridge on.
    std::vector<std::string> Wrapper() const;
    /// The accessible tree of the program with process id `pid`, parents before their children;
    /// empty while the program has not joined.
    std::vector<AccessibleNode> Tree(int pid) const;
    /// Reads the tree until `holds` does for it, and returns the last tree read; when `holds`
    /// never did within `timeout`, says on standard error what was waited for and what was read.
    std::vector<AccessibleNode> WaitForTree(int pid,
                                            const std::function<bool(const std::vector<AccessibleNode>&)>& holds,
                                            const std::string& what,
                                            std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

private:
    ScratchFolder m_folder{"a11y-bus"};
    std::string m_address;
    std::string m_failure;
    int m_pid = -1;
};
