#include "platform/core/testing/RunMainLoopUntil.h"

#include <algorithm>

#include "platform/core/RunLoop.h"

namespace platform {

bool runMainLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    using Real = std::chrono::steady_clock;
    // A condition may turn true on another thread without a post; look again at least this often.
    constexpr Duration checkEvery = std::chrono::milliseconds(1);
    auto& loop = RunLoop::main();
    const auto deadline = Real::now() + limit;
    while (!condition()) {
        const auto now = Real::now();
        if (now >= deadline) return false;
        if (loop.runUntilIdle() == 0) loop.waitForWork(std::min<Duration>(checkEvery, deadline - now));
    }
    return true;
}

}  // namespace platform
