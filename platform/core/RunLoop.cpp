/*
 * Runs queued tasks in order and puts the thread to sleep on a futex when nothing is ready.
 * Posting adds to a queue or timer set under the mutex, then wakes sleepers and calls the wake-up
 * handler with the mutex released. run(), runUntilIdle() and waitForWork() look at the same two
 * containers, and tasks run unlocked so that they can post in turn. Methods ending in Locked
 * expect the caller to hold the mutex.
 */
#include "platform/core/RunLoop.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <thread>

namespace platform {
namespace {

// Static initialisation runs on the process's main thread, before main().
const std::thread::id mainThreadId = std::this_thread::get_id();

}  // namespace

bool isMainThread() { return std::this_thread::get_id() == mainThreadId; }

void TimerHandle::cancel() {
    // The flag is shared with the queued timer, which stays in the set until it reaches the front.
    // A default-made handle has no flag, so there is nothing to set.
    if (cancelled_) cancelled_->store(true);
}

bool TimerHandle::isCancelled() const { return cancelled_ && cancelled_->load(); }

RunLoop::RunLoop(std::shared_ptr<MonotonicClock> clock) : clock_(std::move(clock)) {}

RunLoop& RunLoop::main() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static RunLoop& loop = *new RunLoop;
    return loop;
}

void RunLoop::post(Task task) {
    std::shared_ptr<const std::function<void()>> wakeUp;
    {
        std::lock_guard lock(mutex_);
        posted_.push_back(Posted{std::move(task), clock_->now()});
        // Copying the pointer keeps the handler alive if another thread replaces it before the
        // call below, which happens outside the lock so that the handler may use the loop.
        wakeUp = wakeUp_;
    }
    wakeWaiters();
    if (wakeUp) (*wakeUp)();
}

TimerHandle RunLoop::postAfter(Duration delay, Task task) {
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<const std::function<void()>> wakeUp;
    {
        std::lock_guard lock(mutex_);
        // A negative delay counts as zero. The sequence number then orders timers with equal due
        // times.
        const TimePoint due = clock_->now() + std::max(delay, Duration::zero());
        timers_.insert(Timer{due, nextSequence_++, std::move(task), cancelled});
        wakeUp = wakeUp_;
    }
    wakeWaiters();
    if (wakeUp) (*wakeUp)();
    return TimerHandle(cancelled);
}

std::optional<RunLoop::Task> RunLoop::takeNext() {
    std::lock_guard lock(mutex_);
    return takeNextLocked();
}

std::optional<RunLoop::Task> RunLoop::takeNextLocked() {
    while (!timers_.empty() && timers_.begin()->cancelled->load()) timers_.erase(timers_.begin());
    const TimePoint now = clock_->now();
    const bool timerDue = !timers_.empty() && timers_.begin()->due <= now;
    // A timer must be strictly earlier to go first: for a task posted at 5 ms, a timer due at 3 ms
    // precedes it, but one due at 5 ms waits.
    if (!posted_.empty() && !(timerDue && timers_.begin()->due < posted_.front().postedAt)) {
        Task task = std::move(posted_.front().task);
        posted_.pop_front();
        return task;
    }
    if (!timerDue) return std::nullopt;
    // Extracting the node takes the timer out of the set and lets its task be moved rather than
    // copied.
    return std::move(timers_.extract(timers_.begin()).value().task);
}

std::size_t RunLoop::runUntilIdle() {
    std::size_t count = 0;
    // Tasks posted by a running task are drained too, so one that reposts itself without end keeps
    // this from returning.
    while (auto task = takeNext()) {
        (*task)();
        ++count;
    }
    return count;
}

bool RunLoop::hasReadyTaskLocked() const {
    const auto due = nextDueTimeLocked();
    return !posted_.empty() || (due && *due <= clock_->now());
}

bool RunLoop::waitForWork(Duration limit) {
    using Real = std::chrono::steady_clock;
    const auto deadline = Real::now() + limit;
    std::unique_lock lock(mutex_);
    while (!hasReadyTaskLocked()) {
        auto until = deadline;
        // The gap on the loop's clock is used as real time. With a timer 50 ms off and a 1 s limit
        // it sleeps about 50 ms and checks again; on a virtual clock standing still that repeats
        // until the deadline.
        if (const auto due = nextDueTimeLocked()) until = std::min(until, Real::now() + (*due - clock_->now()));
        if (Real::now() >= deadline) return false;
        sleep(lock, until - Real::now());
    }
    return true;
}

void RunLoop::run() {
    std::unique_lock lock(mutex_);
    ++runDepth_;
    while (!stopRequested_) {
        if (auto task = takeNextLocked()) {
            lock.unlock();
            (*task)();
            // Destroyed outside the lock: its captures may post while they go.
            task.reset();
            lock.lock();
            continue;
        }
        // Nothing is ready here, so the first timer left sets the longest sleep; with no timers,
        // only a wake-up ends it.
        sleep(lock, timers_.empty() ? std::nullopt : std::optional(timers_.begin()->due - clock_->now()));
    }
    // Clearing the flag on the way out means that, with nested runs, one stop() ends just the
    // innermost.
    stopRequested_ = false;
    --runDepth_;
}

void RunLoop::stop() {
    {
        std::lock_guard lock(mutex_);
        // A request made with no run in progress is dropped, or the next run() would return at
        // once.
        if (runDepth_ > 0) stopRequested_ = true;
    }
    wakeWaiters();
}

void RunLoop::wakeWaiters() {
    // The count changes before sleepers are checked: a thread that has read the old value but is
    // not yet asleep finds it changed, and its wait returns immediately. With no sleepers, the
    // system call is skipped.
    wakeCount_.fetch_add(1);
    if (sleepers_.load() > 0) syscall(SYS_futex, &wakeCount_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void RunLoop::sleep(std::unique_lock<std::mutex>& lock, std::optional<Duration> limit) {
    const std::uint32_t seen = wakeCount_.load();
    // Counted under the lock: whoever posts next takes the lock after this and so sees a sleeper to wake.
    sleepers_.fetch_add(1);
    lock.unlock();
    timespec timeout{};
    if (limit) {
        // A due time may pass before this point, so a negative wait becomes zero. The rest is
        // split for timespec: 1.5 s gives 1 s and 500,000,000 ns.
        const auto wait = std::max(*limit, Duration::zero());
        timeout.tv_sec = static_cast<time_t>(wait.count() / 1'000'000'000);
        timeout.tv_nsec = static_cast<long>(wait.count() % 1'000'000'000);
    }
    syscall(SYS_futex, &wakeCount_, FUTEX_WAIT_PRIVATE, seen, limit ? &timeout : nullptr, nullptr, 0);
    sleepers_.fetch_sub(1);
    lock.lock();
}

void RunLoop::discardPending() {
    std::deque<Posted> posted;
    std::set<Timer> timers;
    {
        std::lock_guard lock(mutex_);
        posted.swap(posted_);
        timers.swap(timers_);
    }
    // Destroyed outside the lock: a task's captures may post again while they go.
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
    auto shared = handler ? std::make_shared<const std::function<void()>>(std::move(handler)) : nullptr;
    std::lock_guard lock(mutex_);
    wakeUp_ = std::move(shared);
}

std::optional<TimePoint> RunLoop::nextDueTime() const {
    std::lock_guard lock(mutex_);
    return nextDueTimeLocked();
}

std::optional<TimePoint> RunLoop::nextDueTimeLocked() const {
    // The set is sorted by due time, so the first timer not cancelled is the earliest. Cancelled
    // ones are skipped, not erased, as this method is const.
    for (const Timer& timer : timers_) {
        if (!timer.cancelled->load()) return timer.due;
    }
    return std::nullopt;
}

TimePoint RunLoop::now() const {
    std::lock_guard lock(mutex_);
    return clock_->now();
}

std::shared_ptr<MonotonicClock> RunLoop::clock() const {
    std::lock_guard lock(mutex_);
    return clock_;
}

void RunLoop::setClock(std::shared_ptr<MonotonicClock> clock) {
    // Queued timers keep due times computed on the former clock, so the queue should be emptied
    // before a swap.
    std::lock_guard lock(mutex_);
    clock_ = std::move(clock);
}

}  // namespace platform
