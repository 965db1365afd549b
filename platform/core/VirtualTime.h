#pragma once

#include <memory>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace platform {

// Puts the main run loop on a virtual clock while it lives, so that tests drive time by hand:
// `time.advance(350ms)` runs everything that falls due. On destruction, pending tasks are dropped and the
// loop goes back to the system clock.
class VirtualTime {
public:
    explicit VirtualTime(WallTime start = VirtualClock::defaultStart);
    ~VirtualTime();
    VirtualTime(const VirtualTime&) = delete;
    VirtualTime& operator=(const VirtualTime&) = delete;

    void advance(Duration duration);
    // Runs what is due now without moving time: "the next turn of the main queue".
    std::size_t runUntilIdle();
    TimePoint now() const;
    const std::shared_ptr<VirtualClock>& clock() const { return clock_; }

private:
    std::shared_ptr<VirtualClock> clock_;
    std::shared_ptr<MonotonicClock> previous_;
};

}  // namespace platform
