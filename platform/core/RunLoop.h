#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "platform/core/Clock.h"

namespace platform {

// Cancels a delayed task that has not run yet; cancelling after it ran, or twice, does nothing.
class TimerHandle {
public:
    TimerHandle() = default;
    void cancel();
    bool isCancelled() const;

private:
    friend class RunLoop;
    explicit TimerHandle(std::shared_ptr<std::atomic<bool>> cancelled) : cancelled_(std::move(cancelled)) {}
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

// A queue of tasks run one at a time on the thread that runs it. Posted tasks run in posting order; timers run
// in due order, ties in posting order. A timer that fell due before a task was posted runs before that task,
// so a stream of posts cannot starve the timers.
class RunLoop {
public:
    using Task = std::function<void()>;

    explicit RunLoop(std::shared_ptr<MonotonicClock> clock = MonotonicClock::system());
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // The loop of the main thread, where every view, view model, coordinator and service lives.
    static RunLoop& main();

    // Safe from any thread.
    void post(Task task);
    TimerHandle postAfter(Duration delay, Task task);

    // Runs tasks until stop(); waits for posts and timers in between.
    void run();
    // Safe from any thread. The run in progress returns after the task it is running; with no run in
    // progress, nothing happens.
    void stop();
    // Runs posted tasks and the timers due now until none remains; answers how many ran.
    std::size_t runUntilIdle();
    // Waits until a task is posted or a timer is due, for at most `limit` of real time whatever the loop's
    // clock (a virtual clock's timers only fall due when it is advanced); answers whether a task is ready.
    // Runs nothing.
    bool waitForWork(Duration limit);
    // Drops every pending task and timer unrun, so that one test leaves nothing behind for the next.
    void discardPending();

    // Called on the posting thread after each post and each new timer, so that an event loop that runs this
    // one (the desktop's) wakes up at once instead of polling. The handler must be safe from any thread.
    void setWakeUpHandler(std::function<void()> handler);

    std::optional<TimePoint> nextDueTime() const;
    TimePoint now() const;
    std::shared_ptr<MonotonicClock> clock() const;
    void setClock(std::shared_ptr<MonotonicClock> clock);

private:
    struct Posted {
        Task task;
        TimePoint postedAt;
    };
    struct Timer {
        TimePoint due;
        std::uint64_t sequence;
        mutable Task task;
        std::shared_ptr<std::atomic<bool>> cancelled;
        bool operator<(const Timer& other) const {
            return due != other.due ? due < other.due : sequence < other.sequence;
        }
    };

    // Takes the next task to run: the earlier of the oldest posted task and a due timer.
    std::optional<Task> takeNext();
    std::optional<Task> takeNextLocked();
    bool hasReadyTaskLocked() const;
    std::optional<TimePoint> nextDueTimeLocked() const;

    // Wakes every thread waiting for work: after a post, a new timer or a stop.
    void wakeWaiters();
    // Sleeps, the lock released, until woken or `limit` of real time passed; spurious returns are possible.
    void sleep(std::unique_lock<std::mutex>& lock, std::optional<Duration> limit);

    mutable std::mutex mutex_;
    // A futex word: every wake-up changes it, and a thread that read it under the lock sleeps only while it holds
    // that value, so no wake-up falls between finding nothing to do and sleeping. Unlike a condition variable's,
    // its waiter wakes without contending for the lock with the thread that woke it.
    std::atomic<std::uint32_t> wakeCount_{0};
    std::atomic<int> sleepers_{0};
    std::deque<Posted> posted_;
    std::set<Timer> timers_;
    std::uint64_t nextSequence_ = 0;
    int runDepth_ = 0;
    bool stopRequested_ = false;
    std::shared_ptr<MonotonicClock> clock_;
    std::shared_ptr<const std::function<void()>> wakeUp_;
};

// Whether the caller runs on the process's main thread.
bool isMainThread();

}  // namespace platform
