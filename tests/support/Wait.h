#pragma once

#include <chrono>
#include <functional>

/// Runs `between` (by default a short sleep) until `done` holds or `timeout` passes; returns
/// `done()`.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout,
             const std::function<void()>& between = {});
