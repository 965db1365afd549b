#pragma once

#include <chrono>
#include <functional>

#include "platform/core/RunLoop.h"

namespace halden::testing {

// Runs the main run loop until `condition` holds, for network answers to arrive; gives up after `limit` of real
// time and answers whether the condition held.
inline bool runMainLoopUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    using Clock = std::chrono::steady_clock;
    auto& loop = platform::RunLoop::main();
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline) return false;
        // Wakes run() at least every millisecond to look at the condition again.
        auto wake = loop.postAfter(std::chrono::milliseconds(1), [&loop] { loop.stop(); });
        loop.run();
        wake.cancel();
    }
    return true;
}

}  // namespace halden::testing
