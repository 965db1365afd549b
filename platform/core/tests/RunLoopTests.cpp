#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"
#include "platform/core/testing/RunMainLoopUntil.h"

using namespace std::chrono_literals;
using platform::RunLoop;

namespace {

class RunLoopTest : public ::testing::Test {
protected:
    platform::VirtualTime time;
    RunLoop& loop = RunLoop::main();
    std::vector<std::string> order;

    RunLoop::Task record(std::string name) {
        return [this, name] { order.push_back(name); };
    }
};

TEST_F(RunLoopTest, PostedTasksRunInPostingOrderBeforeTimers) {
    loop.postAfter(0ms, record("timer"));
    loop.post(record("a"));
    loop.post(record("b"));
    EXPECT_EQ(loop.runUntilIdle(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "timer"}));
}

TEST_F(RunLoopTest, TimersFireInDueOrderAndTiesInPostingOrder) {
    loop.postAfter(30ms, record("30 first"));
    loop.postAfter(10ms, record("10"));
    loop.postAfter(30ms, record("30 second"));
    loop.postAfter(20ms, record("20"));
    time.advance(25ms);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "20"}));
    time.advance(5ms);
    EXPECT_EQ(order, (std::vector<std::string>{"10", "20", "30 first", "30 second"}));
}

TEST_F(RunLoopTest, NothingRunsBeforeItsDueTime) {
    loop.postAfter(350ms, record("debounced"));
    time.advance(349ms);
    EXPECT_TRUE(order.empty());
    time.advance(1ms);
    EXPECT_EQ(order, (std::vector<std::string>{"debounced"}));
}

TEST_F(RunLoopTest, CancelledTimerNeverRuns) {
    auto handle = loop.postAfter(10ms, record("cancelled"));
    loop.postAfter(20ms, record("kept"));
    handle.cancel();
    handle.cancel();
    EXPECT_TRUE(handle.isCancelled());
    time.advance(1s);
    EXPECT_EQ(order, (std::vector<std::string>{"kept"}));
    EXPECT_FALSE(loop.nextDueTime().has_value());
}

TEST_F(RunLoopTest, AdvanceRunsTasksPostedByTasksThatFallDueOnTheWay) {
    loop.postAfter(10ms, [this] {
        order.push_back("outer at " + std::to_string((time.now().time_since_epoch() / 1ms)));
        loop.postAfter(15ms, [this] {
            order.push_back("inner at " + std::to_string((time.now().time_since_epoch() / 1ms)));
        });
        loop.post(record("posted"));
    });
    time.advance(30ms);
    EXPECT_EQ(order, (std::vector<std::string>{"outer at 10", "posted", "inner at 25"}));
    EXPECT_EQ(time.now().time_since_epoch(), 30ms);
}

TEST_F(RunLoopTest, TaskPostedFromAnotherThreadRunsOnTheMainThreadInOrder) {
    std::vector<int> seen;
    std::atomic<bool> offMain{false};
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            loop.post([&, i] {
                if (!platform::isMainThread()) offMain = true;
                seen.push_back(i);
            });
        }
    });
    worker.join();
    loop.runUntilIdle();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_FALSE(offMain);
}

TEST_F(RunLoopTest, IsMainThreadOnlyOnTheMainThread) {
    EXPECT_TRUE(platform::isMainThread());
    bool onWorker = true;
    std::thread([&] { onWorker = platform::isMainThread(); }).join();
    EXPECT_FALSE(onWorker);
}

TEST_F(RunLoopTest, DiscardPendingDropsTasksUnrun) {
    loop.post(record("posted"));
    loop.postAfter(5ms, record("timer"));
    loop.discardPending();
    time.advance(10ms);
    EXPECT_TRUE(order.empty());
}

// Time that moves only when the test says so, for a loop of the test's own.
class ManualClock final : public platform::MonotonicClock {
public:
    platform::TimePoint now() const override { return now_; }
    void advance(platform::Duration by) { now_ += by; }

private:
    platform::TimePoint now_{};
};

TEST(RunLoopFairness, ATimerThatFellDueRunsBeforeTasksPostedAfterwards) {
    struct Case {
        std::string name;
        platform::Duration timerDelay;
        int expectedTasksBeforeTimer;
    };
    // Each task takes 1 ms and posts the next one, 50 in all.
    const std::vector<Case> cases = {
        {"due at once, posted before the first task", 0ms, 1},
        {"due after 10 ms of work", 10ms, 11},
        {"due as the work ends", 50ms, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<ManualClock>();
        RunLoop loop(clock);
        int tasks = 0;
        int tasksBeforeTimer = -1;
        std::function<void()> work = [&] {
            ++tasks;
            clock->advance(1ms);
            if (tasks < 50) loop.post(work);
        };
        loop.post(work);
        loop.postAfter(c.timerDelay, [&] { tasksBeforeTimer = tasks; });
        loop.runUntilIdle();
        EXPECT_EQ(tasks, 50);
        EXPECT_EQ(tasksBeforeTimer, c.expectedTasksBeforeTimer);
    }
}

TEST(RunLoopRealTime, StopEndsTheRunAfterTheTaskInProgressEvenWithMoreQueued) {
    RunLoop loop;
    int runs = 0;
    std::function<void()> again = [&] {
        if (++runs == 3) loop.stop();
        // Bounded, so that a loop that ignores the stop still ends the test.
        if (runs < 1000) loop.post(again);
    };
    loop.post(again);
    loop.run();
    EXPECT_EQ(runs, 3);
    loop.discardPending();
}

TEST(RunLoopRealTime, StopWithNoRunInProgressLeavesTheNextRunAlone) {
    RunLoop loop;
    std::vector<int> seen;
    loop.stop();
    loop.post([&] { seen.push_back(1); });
    loop.postAfter(1ms, [&] {
        seen.push_back(2);
        loop.stop();
    });
    loop.run();
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(RunLoopRealTime, RunReturnsAfterStopFromAnotherThreadAndRunsDueTimers) {
    RunLoop loop;
    std::vector<int> seen;
    loop.postAfter(1ms, [&] { seen.push_back(2); });
    loop.post([&] { seen.push_back(1); });
    std::thread worker([&] { loop.post([&] { loop.postAfter(2ms, [&] { seen.push_back(3); loop.stop(); }); }); });
    loop.run();
    worker.join();
    // Under load the 1 ms timer may fall due before the loop starts, so it may run before or after the task posted
    // beside it; the 2 ms timer is set later than both and falls due last.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(std::set<int>(seen.begin(), seen.begin() + 2), (std::set<int>{1, 2}));
    EXPECT_EQ(seen[2], 3);
}

// Each poster waits for its task to run before posting the next, so the loop goes to sleep and is woken
// thousands of times, from several threads at once; a wake-up lost between finding nothing to do and sleeping
// leaves a task queued and the run never ends.
TEST(RunLoopWakeUp, NoPostFromAnotherThreadIsLeftWaitingWhileTheLoopSleeps) {
    constexpr int posters = 4;
    constexpr int rounds = 2'000;
    RunLoop loop;
    int ran = 0;
    std::vector<std::atomic<int>> answered(posters);
    std::vector<std::thread> threads;
    for (int poster = 0; poster < posters; ++poster) {
        threads.emplace_back([&, poster] {
            for (int round = 0; round < rounds; ++round) {
                loop.post([&, poster] {
                    if (++ran == posters * rounds) loop.stop();
                    answered[poster].fetch_add(1);
                    answered[poster].notify_one();
                });
                answered[poster].wait(round);
            }
        });
    }
    loop.run();
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(ran, posters * rounds);
}

TEST(RunLoopWakeUp, EveryPostAndTimerWakesTheLoopOnThePostingThread) {
    RunLoop loop;
    std::atomic<int> wakeUps = 0;
    std::atomic<int> offMain = 0;
    loop.setWakeUpHandler([&] {
        ++wakeUps;
        if (!platform::isMainThread()) ++offMain;
    });
    loop.post([] {});
    loop.postAfter(1h, [] {});
    std::thread worker([&] { loop.post([] {}); });
    worker.join();
    EXPECT_EQ(wakeUps, 3);
    EXPECT_EQ(offMain, 1);

    loop.setWakeUpHandler(nullptr);
    loop.post([] {});
    EXPECT_EQ(wakeUps, 3);
    EXPECT_EQ(loop.runUntilIdle(), 3u);
}

// Waiting for another thread's answer on the virtual clock: its timers never fall due by themselves, so only
// the post may end the wait, and a timer that never comes due must not hold it beyond its limit.
TEST_F(RunLoopTest, WaitingOnTheVirtualClockEndsWithAPostFromAnotherThreadOrAtTheLimit) {
    loop.postAfter(1ms, record("never due"));
    EXPECT_FALSE(loop.waitForWork(1ms));

    std::thread worker([&] { loop.post(record("answer")); });
    EXPECT_TRUE(platform::runMainLoopUntil([&] { return !order.empty(); }));
    worker.join();
    EXPECT_EQ(order, std::vector<std::string>{"answer"});

    EXPECT_FALSE(platform::runMainLoopUntil([] { return false; }, 2ms));
    EXPECT_EQ(order, std::vector<std::string>{"answer"});
}

}  // namespace
