/*
 * Polls a condition against a steady clock, testing it before the deadline, so even a zero timeout
 * gives it one try.
 */
#include "Wait.h"

#include <thread>

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout, const std::function<void()>& between)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (between)
            between();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
