#pragma once

#include <chrono>
#include <memory>
#include <string>

/// Records each download WebKit starts while it exists, and how each ends: WebKit reports
/// "failed" (a cancel included) and then "finished" for every one, so a finished download is
/// one whose end the program has handled as well. Records too each response a tab's policy has
/// decided on, kept, turned into a download or dropped, which is how a download the program
/// refuses ends: it never starts.
class DownloadWatcher {
public:
    DownloadWatcher();
    ~DownloadWatcher();
    DownloadWatcher(const DownloadWatcher&) = delete;
    DownloadWatcher& operator=(const DownloadWatcher&) = delete;

    /// Downloads started so far whose address contains `part` (any, when empty).
    int Started(const std::string& part = {}) const;
    /// Of those, the ones that have finished.
    int Finished(const std::string& part = {}) const;
    /// Of those, the ones that failed.
    int Failed(const std::string& part = {}) const;
    /// Responses decided on so far whose address contains `part`.
    int Decided(const std::string& part) const;
    /// Waits until at least `count` downloads whose address contains `part` have started and
    /// every one of them has finished, then dispatches what their ends left pending.
    bool WaitUntilFinished(int count, const std::string& part = {},
                           std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    unsigned int m_startedSignal;
    unsigned long m_startedHook;
    unsigned int m_decideSignal;
    unsigned long m_decideHook;
};
