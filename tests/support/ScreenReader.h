#pragma once

#include "AccessibilityBus.h"
#include "ScratchFolder.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

/// Orca, the screen reader that Linux users use, listening on an accessibility bus with its
/// speech and braille off and its key echo off: what it would say is read from its debug file.
/// One Orca of a user runs at a time on a machine, so a second one waits for the first to end.
class ScreenReader {
public:
    /// Starts Orca on `bus` in a desktop session of `language` ("ko_KR.UTF-8"), which is the
    /// language Orca speaks its roles and states in, and waits until it listens.
    ScreenReader(const AccessibilityBus& bus, const std::string& language);
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    /// Whether Orca listens; when not, Failure() says why.
    bool IsRunning() const { return m_failure.empty(); }
    const std::string& Failure() const { return m_failure; }

    /// Everything Orca has said so far, one utterance each, oldest first.
    std::vector<std::string> Said() const;
    /// Waits until one of the utterances after the first `from` is one that `wanted` holds for,
    /// and returns every utterance after `from` up to and with that one; empty after `timeout`,
    /// when it also says on standard error what was waited for (`what`) and what was said.
    std::vector<std::string> WaitToSay(const std::function<bool(const std::string&)>& wanted, const std::string& what,
                                       std::size_t from,
                                       std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

private:
    static bool AnotherOrcaRuns();
    /// Starts Orca by `command` and waits until it listens; what went wrong, or nothing.
    std::string Launch(std::vector<std::string> command);
    void End();

    ScratchFolder m_folder{"screen-reader"};
    std::string m_log;
    std::string m_failure;
    int m_lock = -1;
    int m_input = -1;  // the write end of script's input
    int m_pid = -1;
};
