/*
 * Supplies shared real clocks and a virtual one that moves only by hand. The virtual clock keeps
 * elapsed time and a calendar offset, and its date is their sum, so advancing moves both.
 * Advancing steps from one due timer to the next, draining the loop at each stop.
 */
#include "platform/core/Clock.h"

#include "platform/core/RunLoop.h"

namespace platform {
namespace {

class SteadyClock final : public MonotonicClock {
public:
    TimePoint now() const override { return std::chrono::steady_clock::now(); }
};

class SystemWallClock final : public WallClock {
public:
    WallTime currentDate() const override { return std::chrono::system_clock::now(); }
};

}  // namespace

std::shared_ptr<MonotonicClock> MonotonicClock::system() {
    static const auto clock = std::make_shared<SteadyClock>();
    return clock;
}

std::shared_ptr<WallClock> WallClock::system() {
    static const auto clock = std::make_shared<SystemWallClock>();
    return clock;
}

VirtualClock::VirtualClock(WallTime start) : wallOffset_(start.time_since_epoch().count()) {}

TimePoint VirtualClock::now() const { return TimePoint(Duration(elapsed_.load())); }

WallTime VirtualClock::currentDate() const { return WallTime(Duration(wallOffset_.load() + elapsed_.load())); }

void VirtualClock::setCurrentDate(WallTime date) {
    // Elapsed time is taken off because currentDate() adds it back.
    wallOffset_.store(date.time_since_epoch().count() - elapsed_.load());
}

void VirtualClock::moveTo(TimePoint time) {
    if (time > now()) elapsed_.store(time.time_since_epoch().count());
}

void VirtualClock::advance(Duration duration, RunLoop& loop) {
    const TimePoint target = now() + duration;
    loop.runUntilIdle();
    // The next due time is asked for anew after each drain: advancing 10 s past a 3 s timer that
    // adds a 4 s one stops at 3, 7 and 10.
    for (auto due = loop.nextDueTime(); due && *due <= target; due = loop.nextDueTime()) {
        moveTo(*due);
        loop.runUntilIdle();
    }
    moveTo(target);
    loop.runUntilIdle();
}

}  // namespace platform
