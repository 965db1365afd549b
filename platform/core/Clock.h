#pragma once

#include <atomic>
#include <chrono>
#include <memory>

namespace platform {

using Duration = std::chrono::nanoseconds;
using TimePoint = std::chrono::time_point<std::chrono::steady_clock, Duration>;
using WallTime = std::chrono::time_point<std::chrono::system_clock, Duration>;

// Time that only moves forward; every delay, debounce, timer and animation is measured on it.
class MonotonicClock {
public:
    virtual ~MonotonicClock() = default;
    virtual TimePoint now() const = 0;

    static std::shared_ptr<MonotonicClock> system();
};

// Calendar time, for what the user sees as dates and for countdowns against the wall clock.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual WallTime currentDate() const = 0;

    static std::shared_ptr<WallClock> system();
};

class RunLoop;

// Test time: stands still until advanced. Both of its faces move together.
class VirtualClock final : public MonotonicClock, public WallClock {
public:
    // 2024-01-01T00:00:00Z, a fixed start so that dates in tests are reproducible.
    static constexpr WallTime defaultStart = WallTime(std::chrono::seconds(1704067200));

    explicit VirtualClock(WallTime start = defaultStart);

    TimePoint now() const override;
    WallTime currentDate() const override;

    // Moves time forward by `duration`, running on `loop`, in due order, every task that falls due on the
    // way, including tasks posted by those tasks.
    void advance(Duration duration, RunLoop& loop);
    // Moves the calendar without running anything, as when the user changes the device date.
    void setCurrentDate(WallTime date);

private:
    void moveTo(TimePoint time);

    std::atomic<Duration::rep> elapsed_{0};
    std::atomic<Duration::rep> wallOffset_;
};

}  // namespace platform
