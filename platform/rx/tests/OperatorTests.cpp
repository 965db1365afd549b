/*
 * Checks the stream operators, the main-loop schedulers, the do-hooks and share(). Operator tests
 * are tables: each row plays one or two diagrams through a function and compares the recorded
 * diagram with the expected one, so both values and timing are covered. Scheduler tests send
 * values from the main thread and from a joined worker, then run the virtual clock by hand to
 * separate what ran inline from what was queued. The share tests count upstream subscriptions and
 * disposals instead of drawing diagrams.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <optional>
#include <string>
#include <vector>

#include "platform/rx/Rx.h"
#include "platform/rx/tests/Marbles.h"

using namespace std::chrono_literals;
using rx::Observable;
using rx::testing::hot;
using rx::testing::record;

namespace {

using Stream = Observable<int>;

// One table row: `apply` puts the operator under test on the played input, and `expected` is the
// diagram record() must draw, without trailing silence.
struct UnaryCase {
    std::string name;
    std::string input;
    std::function<Stream(Stream)> apply;
    std::string expected;
};

// Rows for operators with a single input use this type too, when they sit in a table of pairs;
// they pass "" as `second`, which plays nothing, and ignore the second stream.
struct BinaryCase {
    std::string name;
    std::string first;
    std::string second;
    std::function<Stream(Stream, Stream)> apply;
    std::string expected;
};

class OperatorTest : public ::testing::Test {
protected:
    // The shape of a row picks the overload: name, input, function, expected lands here, while a
    // row with a second diagram before the function goes to the one below.
    void check(const std::vector<UnaryCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // A fresh clock per row, created before hot() posts its events, so that no row
            // inherits time or queued tasks from the one before.
            platform::VirtualTime caseTime;
            EXPECT_EQ(record(caseTime, c.apply(hot(c.input))), c.expected);
        }
    }
    void check(const std::vector<BinaryCase>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            platform::VirtualTime caseTime;
            EXPECT_EQ(record(caseTime, c.apply(hot(c.first), hot(c.second))), c.expected);
        }
    }
};

int sum(const std::tuple<int, int>& pair) { return std::get<0>(pair) + std::get<1>(pair); }

// Timing matters as much as values here. asSingle() can only answer once the source ends, so
// "-1--|" gives "----(1|)", while a second value fails it on the spot, at frame 3 of "-1-2-|". The
// comparison passed to distinctUntilChanged() says which values count as equal: by parity, 1 lets
// 3 be dropped, 2 passes, 4 is dropped and 5 passes.
TEST_F(OperatorTest, Transforming) {
    check({
        {"map", "-1-2-3|", [](Stream s) { return s.map([](int v) { return v + 1; }); }, "-2-3-4|"},
        {"map passes an error", "-1-#", [](Stream s) { return s.map([](int v) { return v * 2; }); }, "-2-#"},
        {"filter", "-1-2-3-|", [](Stream s) { return s.filter([](int v) { return v % 2 == 1; }); }, "-1---3-|"},
        {"compactMap drops none", "-1-2-3|",
         [](Stream s) { return s.compactMap([](int v) { return v < 3 ? std::optional(v * 3) : std::nullopt; }); },
         "-3-6--|"},
        {"compactMap of optionals", "-1-2-3|",
         [](Stream s) {
             // The 2 becomes an empty optional, which compactMap() without a function drops,
             // leaving frame 3 silent.
             return s.map([](int v) { return v == 2 ? std::nullopt : std::optional(v); }).compactMap();
         },
         "-1---3|"},
        {"skip", "-1-2-3-4|", [](Stream s) { return s.skip(2); }, "-----3-4|"},
        {"take completes with the last value", "-1-2-3|", [](Stream s) { return s.take(2); }, "-1-(2|)"},
        {"take of zero completes at once", "-1-2|", [](Stream s) { return s.take(0); }, "|"},
        {"take passes an early error", "-1-#", [](Stream s) { return s.take(3); }, "-1-#"},
        {"distinctUntilChanged", "-1-1-2-2-1|", [](Stream s) { return s.distinctUntilChanged(); }, "-1---2---1|"},
        {"distinctUntilChanged by comparison", "-1-3-2-4-5|",
         [](Stream s) { return s.distinctUntilChanged([](int a, int b) { return a % 2 == b % 2; }); }, "-1---2---5|"},
        {"startWith", "--1-2|", [](Stream s) { return s.startWith(0); }, "0-1-2|"},
        {"scan", "-1-2-3|", [](Stream s) { return s.scan(0, [](int total, int v) { return total + v; }); }, "-1-3-6|"},
        {"catchAndReturn", "-1-#", [](Stream s) { return s.catchAndReturn(9); }, "-1-(9|)"},
        {"catchError continues with another stream", "-1-#",
         [](Stream s) { return s.catchError([](const rx::Error&) { return Stream::just(7); }); }, "-1-(7|)"},
        {"catchError leaves a good stream alone", "-1-2|",
         [](Stream s) { return s.catchError([](const rx::Error&) { return Stream::just(7); }); }, "-1-2|"},
        {"asSingle of one value", "-1--|", [](Stream s) { return s.asSingle().asObservable(); }, "----(1|)"},
        {"asSingle of two values fails", "-1-2-|", [](Stream s) { return s.asSingle().asObservable(); }, "---#"},
        {"asSingle of none fails", "--|", [](Stream s) { return s.asSingle().asObservable(); }, "--#"},
    });
}

// For combineLatest, "-1--3-|" with "--2--4|" gives 1+2 at frame 2, 3+2 at frame 4 and 3+4 at
// frame 5. zip instead pairs by order: 1 with 2, then 3 with 4 at frame 6, and the unpaired 5 is
// never delivered. With inner streams delayed by 30 ms, values at frames 1 and 3 come out at 4 and
// 6 under flatMap; flatMapLatest loses the first, since the 2 replaces it at frame 3, before it
// was due.
TEST_F(OperatorTest, Combining) {
    check({
        {"combineLatest waits for every source", "-1--3-|", "--2--4|",
         [](Stream a, Stream b) { return rx::combineLatest(a, b).map(sum); }, "--3-57|"},
        {"combineLatest ends when a source ends empty", "--|", "-1----",
         [](Stream a, Stream b) { return rx::combineLatest(a, b).map(sum); }, "--|"},
        {"combineLatest fails with either source", "-1-#", "-2--",
         [](Stream a, Stream b) { return rx::combineLatest(a, b).map(sum); }, "-3-#"},
        {"withLatestFrom drops values before the other has one", "-1--3-5|", "--2---",
         [](Stream a, Stream b) { return a.withLatestFrom(b, [](int x, int y) { return x + y; }); }, "----5-7|"},
        {"withLatestFrom outlives the other's completion", "-1--3|", "2|",
         [](Stream a, Stream b) { return a.withLatestFrom(b); }, "-2--2|"},
        {"withLatestFrom fails with the other", "-1--3|", "2-#",
         [](Stream a, Stream b) { return a.withLatestFrom(b); }, "-2#"},
        {"merge", "-1--3|", "--2--4|", [](Stream a, Stream b) { return rx::merge(a, b); }, "-12-34|"},
        {"merge fails with either source", "-1---3|", "--#", [](Stream a, Stream b) { return rx::merge(a, b); },
         "-1#"},
        {"zip fails with either source", "-1-3|", "--2#", [](Stream a, Stream b) { return rx::zip(a, b).map(sum); },
         "--3#"},
        {"zip pairs in order", "-1-3-5|", "--2---4|",
         [](Stream a, Stream b) { return rx::zip(a, b).map(sum); }, "--3---7|"},
        {"flatMap keeps every inner stream", "-1-2----|", "",
         [](Stream a, Stream) { return a.flatMap([](int v) { return Stream::just(v).delay(30ms); }); }, "----1-2-|"},
        {"flatMapLatest drops the previous inner stream", "-1-2----|", "",
         [](Stream a, Stream) { return a.flatMapLatest([](int v) { return Stream::just(v).delay(30ms); }); },
         "------2-|"},
        {"flatMap waits for inner streams before completing", "-1|", "",
         [](Stream a, Stream) { return a.flatMap([](int v) { return Stream::just(v).delay(30ms); }); }, "----(1|)"},
        {"flatMap fails with an inner stream", "-1-2-|", "",
         [](Stream a, Stream) {
             // The inner stream for 2 fails at frame 3, which ends the whole result before the
             // source's own completion at frame 5.
             return a.flatMap([](int v) { return v == 2 ? Stream::error(rx::testing::TestError{"x"}) : Stream::just(v); });
         },
         "-1-#"},
        {"flatMap to a Single", "-1-2|", "",
         [](Stream a, Stream) { return a.flatMap([](int v) { return rx::Single<int>::just(v * 2); }); }, "-2-4|"},
    });
}

// Source n sends its value in frame n-1, so the first full set exists at frame 5 and 1+2+3+4+5+6
// gives a single 21. No '|' follows: the sixth source completes, but the other five never do.
TEST_F(OperatorTest, CombineLatestOfSixSources) {
    platform::VirtualTime time;
    auto combined = rx::combineLatest(hot("1"), hot("-2"), hot("--3"), hot("---4"), hot("----5"), hot("-----6|"))
                        .map([](const auto& t) {
                            const auto& [a, b, c, d, e, f] = t;
                            return a + b + c + d + e + f;
                        });
    EXPECT_EQ(record(time, combined), "-----21");
}

// Only the two other streams reach the tuple, so the result is 1+2 and the source's own value
// merely decides when it is sent.
TEST_F(OperatorTest, WithLatestFromTwoSources) {
    platform::VirtualTime time;
    auto combined = hot("---1|").withLatestFrom(hot("1"), hot("-2")).map(sum);
    EXPECT_EQ(record(time, combined), "---3|");
}

// debounce(20ms) restarts its wait on each value: in "-12----3--|" the 2 at frame 2 replaces the 1
// and comes out at frame 4. Completion releases a held value, but an error discards it, as it does
// values still under way in delay(). The periodic timer fires first after 20 ms and then every 30
// ms, which is frames 2, 5 and 8. The observeOn row stays in place because another turn of the
// loop takes no virtual time.
TEST_F(OperatorTest, Time) {
    check({
        {"debounce lets a value out after a quiet spell", "-12----3--|", [](Stream s) { return s.debounce(20ms); },
         "----2----3|"},
        {"debounce lets a held value out on completion", "-1|", [](Stream s) { return s.debounce(50ms); }, "--(1|)"},
        {"debounce passes an error at once", "-1#", [](Stream s) { return s.debounce(50ms); }, "--#"},
        {"delay shifts values and completion", "-1-2|", [](Stream s) { return s.delay(20ms); }, "---1-2|"},
        {"delay passes an error at once", "-1#", [](Stream s) { return s.delay(50ms); }, "--#"},
        {"timer", "", [](Stream) { return rx::timer(20ms); }, "--(0|)"},
        {"periodic timer", "", [](Stream) { return rx::timer(20ms, 30ms).take(3); }, "--0--1--(2|)"},
        {"observeOn the next turn keeps the frame", "-1-2|",
         [](Stream s) { return s.observeOn(rx::Scheduler::mainAsync()); }, "-1-2|"},
    });
}

// just() emits while subscribe() runs, so an empty list right after it proves that delivery was
// queued and not made inline.
TEST(SchedulerTest, AsyncMainSchedulerDeliversOnTheNextTurn) {
    platform::VirtualTime time;
    std::vector<int> seen;
    auto subscription =
        Stream::just(1).observeOn(rx::Scheduler::mainAsync()).subscribe([&](int v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
    time.runUntilIdle();
    EXPECT_EQ(seen, std::vector<int>{1});
    subscription.dispose();
}

// Values sent on the main thread (`main`) or from a worker (`worker`) into a path through the main scheduler.
struct MainDeliveryCase {
    std::string name;
    // Answers the subscription to dispose at the end.
    std::function<rx::Disposable(std::function<void(int)> receive, std::function<void(int)>& send)> connect;
};

class MainSchedulerTest : public ::testing::Test {
protected:
    // Both paths must behave alike, so the tests below run over this list; connect() fills `send`
    // with the function that feeds a value into the path.
    static std::vector<MainDeliveryCase> paths() {
        return {
            {"observeOn",
             [](std::function<void(int)> receive, std::function<void(int)>& send) {
                 // Stays empty until subscribe() runs the create function below, so `send` may be
                 // called only after the subscription is made.
                 auto observer = std::make_shared<std::optional<rx::AnyObserver<int>>>();
                 auto subscription = Stream::create([observer](rx::AnyObserver<int> o) {
                                         *observer = o;
                                         return rx::Disposable();
                                     })
                                         .observeOn(rx::Scheduler::main())
                                         .subscribe(receive);
                 send = [observer](int v) { (*observer)->onNext(v); };
                 return subscription;
             }},
            {"binder",
             [](std::function<void(int)> receive, std::function<void(int)>& send) {
                 auto target = std::make_shared<std::function<void(int)>>(std::move(receive));
                 rx::Binder<int> binder(target, [](std::function<void(int)>& r, int v) { r(v); });
                 // The binder holds its target weakly, so this capture of `target` is what keeps
                 // the receiver alive as long as `send` exists.
                 send = [target, binder](int v) { binder.onNext(v); };
                 // A binder is fed directly, without a subscription, so there is nothing to end.
                 return rx::Disposable();
             }},
        };
    }
};

TEST_F(MainSchedulerTest, RunsInlineOnTheMainThreadAndPostsFromOthers) {
    for (const auto& c : paths()) {
        SCOPED_TRACE(c.name);
        platform::VirtualTime time;
        std::vector<std::string> seen;
        std::function<void(int)> send;
        auto subscription = c.connect(
            [&](int v) { seen.push_back(std::to_string(v) + (platform::isMainThread() ? " on main" : " off main")); }, send);
        send(1);
        EXPECT_EQ(seen, std::vector<std::string>{"1 on main"});
        // join() ensures that the worker has finished sending, so the unchanged list that follows
        // means the 2 is queued, not late.
        std::thread([&] { send(2); }).join();
        EXPECT_EQ(seen, std::vector<std::string>{"1 on main"});
        time.runUntilIdle();
        EXPECT_EQ(seen, (std::vector<std::string>{"1 on main", "2 on main"}));
        subscription.dispose();
    }
}

// Running inline is allowed only while nothing is queued. Here 1 waits in the loop when the main
// thread sends 2; delivering 2 at once would give 2, 1, 3, so it has to queue behind. After the
// loop has drained, 3 arrives inline, with no further run of the clock before the check.
TEST_F(MainSchedulerTest, AMainThreadValueWaitsForAWorkersValueQueuedBeforeIt) {
    for (const auto& c : paths()) {
        SCOPED_TRACE(c.name);
        platform::VirtualTime time;
        std::vector<int> seen;
        std::function<void(int)> send;
        auto subscription = c.connect([&](int v) { seen.push_back(v); }, send);
        std::thread([&] { send(1); }).join();
        send(2);
        time.runUntilIdle();
        send(3);
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "inline again once nothing is queued";
        subscription.dispose();
    }
}

// The worker's value is queued on the first clock and dropped unrun when that clock goes out of
// scope. The scheduler must then count it as no longer pending, or the 2 would queue behind work
// that never runs. The clock is not run after send(2), so seeing the 2 proves inline delivery; the
// 1 is lost.
TEST_F(MainSchedulerTest, WorkDroppedUnrunLeavesTheSchedulerInline) {
    std::vector<int> seen;
    std::function<void(int)> send;
    auto subscription = paths().front().connect([&](int v) { seen.push_back(v); }, send);
    {
        platform::VirtualTime time;
        std::thread([&] { send(1); }).join();
    }
    platform::VirtualTime time;
    send(2);
    EXPECT_EQ(seen, std::vector<int>{2});
    subscription.dispose();
}

// The create function counts real subscriptions. Disposing the outer handle before the loop turns
// must also cancel the queued subscribing, so the count stays at 1 after the second run.
TEST(SchedulerTest, SubscribeOnTheNextTurnSubscribesLater) {
    platform::VirtualTime time;
    int subscriptions = 0;
    auto counted = Stream::create([&](rx::AnyObserver<int>) {
        ++subscriptions;
        return rx::Disposable();
    });
    rx::DisposeBag bag;
    counted.subscribeOn(rx::Scheduler::mainAsync()).subscribe().disposed(bag);
    EXPECT_EQ(subscriptions, 0);
    time.runUntilIdle();
    EXPECT_EQ(subscriptions, 1);

    auto early = counted.subscribeOn(rx::Scheduler::mainAsync()).subscribe();
    early.dispose();
    time.runUntilIdle();
    EXPECT_EQ(subscriptions, 1) << "disposed before its turn: never subscribed";
}

// The stream emits and completes inside subscribe(), which lets the log be read straight
// afterwards without any clock.
TEST(DoTest, SideEffectsRunBeforeDelivery) {
    std::vector<std::string> log;
    auto stream = Stream::just(1)
                      .doOnNext([&](int v) { log.push_back("do " + std::to_string(v)); })
                      .doOnCompleted([&] { log.push_back("do completed"); });
    auto subscription = stream.subscribe([&](int v) { log.push_back("next " + std::to_string(v)); }, nullptr,
                                         [&] { log.push_back("completed"); });
    EXPECT_EQ(log, (std::vector<std::string>{"do 1", "next 1", "do completed", "completed"}));

    std::string failure;
    // subscribe() is given no error handler, yet the hook still sees the error, and the error's
    // text comes through rx::Error unchanged.
    auto failing = Stream::error(rx::testing::TestError{"lost"})
                       .doOnError([&](const rx::Error& e) { failure = e.description(); })
                       .subscribe();
    EXPECT_EQ(failure, "lost");
}

// The first subscriber opens the upstream connection, later ones join it, and the last to leave
// closes it. The replayed value belongs to the connection, so it goes when the connection does.
TEST(ShareTest, OneUpstreamSubscriptionReplaysTheLatestValueAndEndsWithTheLastSubscriber) {
    rx::PublishRelay<int> source;
    int subscriptions = 0;
    int disposals = 0;
    auto shared = Stream::create([&](rx::AnyObserver<int> observer) {
                      ++subscriptions;
                      auto inner = source.asObservable().subscribe([observer](int v) { observer.onNext(v); });
                      return rx::Disposable([&disposals, inner]() mutable {
                          // Runs when share() lets go of its upstream subscription, so the counter
                          // shows when the connection closes.
                          ++disposals;
                          inner.dispose();
                      });
                  }).share();

    std::vector<int> first, second;
    auto a = shared.subscribe([&](int v) { first.push_back(v); });
    source.accept(1);
    // Joins after 1 was sent; the source itself is a PublishRelay and repeats nothing, so the 1 in
    // `second` can only come from share().
    auto b = shared.subscribe([&](int v) { second.push_back(v); });
    source.accept(2);
    EXPECT_EQ(subscriptions, 1);
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(second, (std::vector<int>{1, 2})) << "the latest value is replayed";

    a.dispose();
    EXPECT_EQ(disposals, 0);
    b.dispose();
    EXPECT_EQ(disposals, 1);

    std::vector<int> third;
    // With no subscribers left, this one opens a second connection and begins without the old 2.
    auto c = shared.subscribe([&](int v) { third.push_back(v); });
    EXPECT_EQ(subscriptions, 2);
    EXPECT_TRUE(third.empty()) << "the replayed value ends with the connection";
    c.dispose();
}

// Completion ends a connection as the last disposal does: both subscribers hear it, and the next
// one subscribes upstream afresh.
TEST(ShareTest, CompletionReachesEverySubscriberAndTheNextOneStartsAgain) {
    int subscriptions = 0;
    rx::PublishRelay<rx::Unit> finish;
    auto shared = Stream::create([&](rx::AnyObserver<int> observer) {
                      ++subscriptions;
                      // Sends the number of the connection, so the value a subscriber sees tells
                      // which connection it came from.
                      observer.onNext(subscriptions);
                      return finish.asObservable().subscribe([observer](rx::Unit) { observer.onCompleted(); });
                  }).share();
    int completed = 0;
    rx::DisposeBag bag;
    shared.subscribe(nullptr, nullptr, [&] { ++completed; }).disposed(bag);
    shared.subscribe(nullptr, nullptr, [&] { ++completed; }).disposed(bag);
    finish.accept({});
    EXPECT_EQ(completed, 2);
    std::vector<int> seen;
    shared.subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    // A lone 2 means a new connection and no leftover 1 from the finished one.
    EXPECT_EQ(seen, std::vector<int>{2});
}

}  // namespace
