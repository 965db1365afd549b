#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/core/RunLoop.h"

namespace kits::testing {

// Runs what the main run loop has been posted until `condition` holds, for network answers to arrive; works
// on a virtual clock too, since it moves no time. Gives up after `limit` of real time.
inline bool runMainLoopUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    using Clock = std::chrono::steady_clock;
    auto& loop = platform::RunLoop::main();
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        if (loop.runUntilIdle() == 0) std::this_thread::yield();
    }
    return true;
}

}  // namespace kits::testing
