/*
 * Checks that virtual time moves both clock faces together, that a date change leaves elapsed time
 * alone, and that the main loop gets its own clock back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/VirtualTime.h"

using namespace std::chrono_literals;

namespace {

TEST(VirtualClock, WallAndMonotonicTimeMoveTogether) {
    platform::VirtualClock clock;
    // The empty deleter lets the loop share a clock that lives on the stack; the clock is declared
    // first so that it outlives the loop.
    platform::RunLoop loop(std::shared_ptr<platform::MonotonicClock>(&clock, [](auto*) {}));
    const auto startDate = clock.currentDate();
    clock.advance(90s, loop);
    EXPECT_EQ(clock.now().time_since_epoch(), 90s);
    EXPECT_EQ(clock.currentDate() - startDate, 90s);
}

TEST(VirtualClock, SettingTheDateLeavesMonotonicTimeAlone) {
    platform::VirtualClock clock;
    const platform::WallTime date{std::chrono::seconds(1614953220)};
    clock.setCurrentDate(date);
    EXPECT_EQ(clock.currentDate(), date);
    EXPECT_EQ(clock.now().time_since_epoch(), 0s);
}

TEST(VirtualTime, RestoresTheSystemClockAndDropsPendingTasks) {
    auto original = platform::RunLoop::main().clock();
    bool ran = false;
    {
        platform::VirtualTime time;
        EXPECT_NE(platform::RunLoop::main().clock(), original);
        platform::RunLoop::main().postAfter(1s, [&] { ran = true; });
    }
    EXPECT_EQ(platform::RunLoop::main().clock(), original);
    // A count of zero shows that the 1 s timer was dropped when the scope ended, not merely left
    // waiting for its turn.
    EXPECT_EQ(platform::RunLoop::main().runUntilIdle(), 0u);
    EXPECT_FALSE(ran);
}

TEST(SystemClocks, MonotonicNeverGoesBack) {
    auto clock = platform::MonotonicClock::system();
    auto first = clock->now();
    // Two quick readings may be equal, so only going backwards fails.
    EXPECT_GE(clock->now(), first);
}

}  // namespace
