#pragma once

#include <functional>
#include <vector>

/// Takes the signals that ask a program to end (SIGTERM from a desktop logging out, SIGINT
/// from Ctrl+C, SIGHUP from a closed terminal; SIGUSR1, SIGUSR2 and SIGALRM, which end a
/// program by default) into the event loop, so that the program ends
/// as its own Exit command would. Any modal window open at that moment is dismissed first, as
/// with its Cancel button; `end` then runs from the outermost dispatch once no modal window is
/// left, and again a little later for as long as it returns false.
class CTerminationSignals {
public:
    explicit CTerminationSignals(std::function<bool()> end);
    ~CTerminationSignals();
    CTerminationSignals(const CTerminationSignals&) = delete;
    CTerminationSignals& operator=(const CTerminationSignals&) = delete;

private:
    // GLib source callbacks, spelt without GLib's names so that users of this header need none.
    static int OnSignal(void* self);
    static int OnRetry(void* self);
    /// Runs `end` when nothing modal is under way; true once it has ended the run.
    bool TryEnd();

    std::function<bool()> m_end;
    std::vector<unsigned> m_sources;
    unsigned m_retry = 0;
};
