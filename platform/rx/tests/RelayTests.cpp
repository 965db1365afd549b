/*
 * Checks relays, dispose bags, disposables and binders, mostly where calls overlap: handlers that
 * send, subscribe or dispose while a value is being delivered, and requests answered while a bag
 * is filling. Relays deliver inside accept(), so most tests log the calls and compare their exact
 * order without a clock. Tests that cross threads join the worker before they check, and those
 * that queue work on the main loop run a VirtualTime until idle. The death tests at the end cover
 * uses that must stop the program.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/core/VirtualTime.h"
#include "platform/rx/Rx.h"

namespace {

// The subscriber gets 1 during subscribe(), then both 2s: a BehaviorRelay does not filter repeats,
// so a caller that wants that adds distinctUntilChanged().
TEST(BehaviorRelayTest, ReplaysTheCurrentValueAndPassesEveryAcceptedOneEqualOnesIncluded) {
    rx::BehaviorRelay<int> relay(1);
    std::vector<int> seen;
    rx::DisposeBag bag;
    relay.asObservable().subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    relay.accept(2);
    relay.accept(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(relay.value(), 2);
}

// A relay is a handle to shared state, which is also why accept() can be called on a const copy.
TEST(BehaviorRelayTest, CopiesShareOneRelay) {
    rx::BehaviorRelay<std::string> relay("a");
    const auto copy = relay;
    copy.accept("b");
    EXPECT_EQ(relay.value(), "b");
}

// The 1 is sent before anyone subscribes and is not kept, unlike the current value of a
// BehaviorRelay.
TEST(PublishRelayTest, DropsValuesThatNobodyReceives) {
    rx::PublishRelay<int> relay;
    relay.accept(1);
    std::vector<int> seen;
    rx::DisposeBag bag;
    relay.asObservable().subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    relay.accept(2);
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST(PublishRelayTest, DeliversInSubscriptionOrder) {
    rx::PublishRelay<int> relay;
    std::vector<std::string> order;
    rx::DisposeBag bag;
    // `name` is captured by value, because the loop variable is gone by the time the relay
    // delivers.
    for (const std::string name : {"a", "b", "c"})
        relay.asObservable().subscribe([&order, name](int) { order.push_back(name); }).disposed(bag);
    relay.accept(0);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
}

// Subscribing, disposing and emitting from inside a handler.
class ReentrancyTest : public ::testing::Test {
protected:
    rx::PublishRelay<int> relay;
    rx::DisposeBag bag;
    std::vector<std::string> log;

    // Logs the name followed by the value, "b" and 1 giving "b1". The handler points to the
    // fixture, so it must not be called after the test object is gone.
    std::function<void(int)> logAs(const std::string& name) {
        return [this, name](int v) { log.push_back(name + std::to_string(v)); };
    }
};

// Delivery nests. While "a" handles 1 it sends 2, which goes to both "a" and "b" before the outer
// call carries on and gives "b" the 1. So "b" sees 2 before 1, although the relay's value ends at
// 2: a subscriber must not assume that the last value it was handed is the current one.
TEST_F(ReentrancyTest, AcceptInsideAHandlerDeliversTheNewValueToEveryoneAtOnce) {
    rx::BehaviorRelay<int> value(0);
    value.asObservable()
        .subscribe([&](int v) {
            log.push_back("a" + std::to_string(v));
            if (v == 1) value.accept(2);
        })
        .disposed(bag);
    value.asObservable().subscribe(logAs("b")).disposed(bag);
    // Removes "a0" and "b0", the replays logged on subscribing.
    log.clear();
    value.accept(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
    EXPECT_EQ(value.value(), 2);
}

// take() has to count a value before handing it on. With a count of one, the handler for 1 sends 2
// from inside the delivery; if the count were updated only afterwards, that 2 would slip through.
// Completion still comes after the handler returns, so the log reads 1, completed.
TEST_F(ReentrancyTest, TakeEndsAtItsCountWhenItsSubscriberAcceptsIntoTheSource) {
    struct Case {
        std::string name;
        int count;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"take one", 1, {"1", "completed"}},
        {"take two", 2, {"1", "2", "completed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rx::PublishRelay<int> source;
        std::vector<std::string> seen;
        rx::DisposeBag caseBag;
        source.asObservable()
            .take(c.count)
            .subscribe(
                [&](int v) {
                    seen.push_back(std::to_string(v));
                    // The limit of 5 ends the recursion even if take() were to let too much
                    // through.
                    if (v < 5) source.accept(v + 1);
                },
                nullptr, [&] { seen.push_back("completed"); })
            .disposed(caseBag);
        source.accept(1);
        // Sent after the count is reached, to show that a finished take() stays silent.
        source.accept(9);
        EXPECT_EQ(seen, c.expected);
    }
}

// Each subscriber is handed a value of its own, which a value sent in meanwhile cannot change.
TEST_F(ReentrancyTest, AValueHandedToASubscriberStaysAsItWasWhileItSendsAnotherIn) {
    using Handler = std::function<void(const std::string&)>;
    struct Case {
        std::string name;
        std::function<rx::Disposable(const rx::PublishRelay<std::string>&, Handler)> subscribe;
    };
    const std::vector<Case> cases = {
        {"combineLatest",
         [](const rx::PublishRelay<std::string>& input, Handler handler) {
             // just(0) completes at once, but its value stays in use, so each text sent in yields
             // a tuple.
             return rx::combineLatest(input.asObservable(), rx::Observable<int>::just(0))
                 .subscribe([handler](const std::tuple<std::string, int>& latest) { handler(std::get<0>(latest)); });
         }},
        {"scan",
         [](const rx::PublishRelay<std::string>& input, Handler handler) {
             return input.asObservable()
                 .scan(std::string(), [](const std::string&, const std::string& next) { return next; })
                 .subscribe(handler);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rx::PublishRelay<std::string> input;
        std::vector<std::string> seen;
        auto subscription = c.subscribe(input, [&](const std::string& value) {
            // Replaces the operator's stored value while `value` is still in use. The nested call
            // logs its 64 letters first; then the outer one logs its own, which must still read
            // "first" and not the text that replaced it.
            if (value == "first") input.accept(std::string(64, 'x'));
            seen.push_back(value);
        });
        input.accept("first");
        EXPECT_EQ(seen, (std::vector<std::string>{std::string(64, 'x'), "first"}));
        subscription.dispose();
    }
}

// accept() is given a reference to `current`, which the first subscriber overwrites during
// delivery. The second still has to see "first", so the relay must deliver from a value of its own
// and not from the caller's object.
TEST_F(ReentrancyTest, EverySubscriberOfAPublishRelaySeesTheValueAcceptedThoughTheCallersObjectChanges) {
    std::string current = "first";
    rx::PublishRelay<std::string> texts;
    std::vector<std::string> seen;
    texts.asObservable().subscribe([&](const std::string&) { current.assign(100, 'x'); }).disposed(bag);
    texts.asObservable().subscribe([&](const std::string& value) { seen.push_back(value); }).disposed(bag);
    texts.accept(current);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
}

// "a" subscribes first and so runs first, disposing "b" while the 1 is still on its way to it.
// Disposal therefore has to take effect within a running emission, not just from the next value
// on.
TEST_F(ReentrancyTest, ADisposedObserverIsNeverCalledAgain) {
    // Declared ahead of the handler that captures it and assigned after "a" has subscribed, which
    // keeps "a" first in line.
    rx::Disposable second;
    relay.asObservable()
        .subscribe([&](int v) {
            log.push_back("a" + std::to_string(v));
            second.dispose();
        })
        .disposed(bag);
    second = relay.asObservable().subscribe(logAs("b"));
    relay.accept(1);
    relay.accept(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2"}));
}

// The handler removes its own entry while the relay is going through its subscribers. "b", next in
// line, must still get the 1, and the chain of map and filter must survive until the handler has
// returned.
TEST_F(ReentrancyTest, AnObserverMayDisposeItselfDuringAChain) {
    rx::Disposable self;
    // The relay sends nothing during subscribe(), so `self` is already assigned when the handler
    // first uses it.
    self = relay.asObservable()
               .map([](int v) { return v * 10; })
               .filter([](int v) { return v > 0; })
               .subscribe([&](int v) {
                   log.push_back("a" + std::to_string(v));
                   self.dispose();
               });
    relay.asObservable().subscribe(logAs("b")).disposed(bag);
    relay.accept(1);
    relay.accept(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a10", "b1", "b2"}));
}

TEST_F(ReentrancyTest, AnObserverAddedDuringAnEmissionWaitsForTheNextValue) {
    relay.asObservable()
        .take(1)
        .subscribe([&](int v) {
            log.push_back("a" + std::to_string(v));
            relay.asObservable().subscribe(logAs("late")).disposed(bag);
        })
        .disposed(bag);
    relay.accept(1);
    relay.accept(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "late2"}));
}

// The handler destroys the relay while its accept() is still running, so that call may not touch
// the relay object again once a handler returns.
TEST_F(ReentrancyTest, AHandlerMayDestroyTheRelaysOwner) {
    struct Owner {
        rx::PublishRelay<int> relay;
        // Members are destroyed in reverse order, so the bag goes before the relay and ends the
        // subscription of "b" before the emission gets to it.
        rx::DisposeBag bag;
    };
    auto owner = std::make_unique<Owner>();
    owner->relay.asObservable().subscribe([&](int) { owner.reset(); }).disposed(owner->bag);
    owner->relay.asObservable().subscribe(logAs("b")).disposed(owner->bag);
    owner->relay.accept(1);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(log.empty()) << "the owner's bag disposed the second subscription first";
}

TEST(DisposeBagTest, DisposesInReverseOrderOnDestructionAndWhenReplaced) {
    std::vector<int> order;
    {
        rx::DisposeBag bag;
        for (int i = 1; i <= 3; ++i) rx::Disposable([&order, i] { order.push_back(i); }).disposed(bag);
        // Assigning an empty bag disposes the old contents at once, last added first: 3, 2, 1. The
        // variable stays usable, and the 4 added next is disposed at the end of the scope.
        bag = rx::DisposeBag();
        EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
        rx::Disposable([&order] { order.push_back(4); }).disposed(bag);
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4}));
}

// Requests that the test answers: each subscription hands its observer over and counts its cancellation.
struct Requests {
    std::vector<rx::SingleObserver<int>> waiting;
    int cancelled = 0;

    // Both functions capture this object, so it has to outlive the subscriptions made from it.
    rx::Single<int> next() {
        return rx::Single<int>::create([this](rx::SingleObserver<int> observer) {
            waiting.push_back(std::move(observer));
            return rx::Disposable([this] { ++cancelled; });
        });
    }
};

// A bag that lives long must not pile up handles of finished work. Each row ends a thousand
// requests in a different way, and one request that is never answered stays behind: a size of 1
// instead of 1001 shows that entries leave when their work ends, and that only those do.
TEST(DisposeBagTest, AThousandFinishedRequestsLeaveTheBagEmpty) {
    struct Case {
        const char* name;
        // Makes one request into the bag and answers the handle that ends it otherwise; runs `finish` after all.
        std::function<rx::Disposable(Requests&, rx::DisposeBag&)> make;
        std::function<void(Requests&, std::vector<rx::Disposable>&)> finish;
    };
    // Returns a copy of the handle that went into the bag, so a row can end the work without going
    // through the bag.
    const auto subscribed = [](Requests& requests, rx::DisposeBag& bag) {
        auto subscription = requests.next().subscribe([](int) {}, [](const rx::Error&) {});
        subscription.disposed(bag);
        return subscription;
    };
    const std::vector<Case> cases = {
        {"completed later", subscribed,
         [](Requests& r, std::vector<rx::Disposable>&) {
             for (auto& o : r.waiting) o.onSuccess(1);
         }},
        {"failed later", subscribed,
         [](Requests& r, std::vector<rx::Disposable>&) {
             for (auto& o : r.waiting) o.onError(std::runtime_error("offline"));
         }},
        {"disposed through another copy of the handle", subscribed,
         [](Requests&, std::vector<rx::Disposable>& handles) {
             for (auto& h : handles) h.dispose();
         }},
        {"answered inside subscribe, before the bag saw it",
         [](Requests&, rx::DisposeBag& bag) {
             // The request is finished before the handle reaches the bag, so adding an already
             // ended handle must leave no entry behind.
             auto subscription = rx::Single<int>::just(1).subscribe([](int) {});
             subscription.disposed(bag);
             return subscription;
         },
         [](Requests&, std::vector<rx::Disposable>&) {}},
        {"answered through the main loop",
         [](Requests& requests, rx::DisposeBag& bag) {
             auto subscription = requests.next().observeOn(rx::Scheduler::main()).subscribe([](int) {});
             subscription.disposed(bag);
             return subscription;
         },
         [](Requests& r, std::vector<rx::Disposable>&) {
             for (auto& o : r.waiting) o.onSuccess(1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::VirtualTime time;
        // Declared outside the block with the bag, so both are still alive when the bag goes and
        // runs its cancellations.
        Requests requests;
        Requests unanswered;
        {
            rx::DisposeBag bag;
            unanswered.next().subscribe([](int) {}).disposed(bag);
            std::vector<rx::Disposable> handles;
            for (int i = 0; i < 1000; ++i) handles.push_back(c.make(requests, bag));
            c.finish(requests, handles);
            // Lets anything queued on the main loop finish, so that the size is read only after
            // all answers have been delivered.
            time.runUntilIdle();
            EXPECT_EQ(bag.size(), 1u) << "only the unanswered request is left";
        }
        EXPECT_EQ(unanswered.cancelled, 1) << "the bag still cancels what runs when it goes";
    }
}

// Races filling the bag against finishing its entries. An answer can come before the handle is
// added, during the adding or after it, and in each case the entry must be gone in the end.
TEST(DisposeBagTest, RequestsAnsweredOnAnotherThreadWhileTheBagFillsLeaveIt) {
    std::mutex mutex;
    std::vector<rx::SingleObserver<int>> handedOver;
    const auto request = rx::Single<int>::create([&](rx::SingleObserver<int> observer) {
        // The main thread adds observers here while the other thread takes them out, so both hold
        // the mutex.
        const std::lock_guard lock(mutex);
        handedOver.push_back(std::move(observer));
        return rx::Disposable();
    });
    constexpr int count = 1000;
    std::atomic<int> answered = 0;
    rx::DisposeBag bag;
    std::thread network([&] {
        while (answered < count) {
            std::vector<rx::SingleObserver<int>> batch;
            {
                const std::lock_guard lock(mutex);
                // Takes the whole batch under the lock and answers it outside, so the main thread
                // can go on subscribing while the handlers run.
                batch.swap(handedOver);
            }
            // Nothing has been handed over yet, so the thread gives way before looking again.
            if (batch.empty()) std::this_thread::yield();
            for (auto& observer : batch) observer.onSuccess(1);
            answered += static_cast<int>(batch.size());
        }
    });
    std::atomic<int> received = 0;
    for (int i = 0; i < count; ++i) request.subscribe([&](int) { ++received; }).disposed(bag);
    // The thread ends only after answering all 1000 requests, so no entry can still be leaving the
    // bag when its size is read.
    network.join();
    EXPECT_EQ(received, count);
    EXPECT_EQ(bag.size(), 0u);
}

// Entries 2 and 4 are ended through their handles after the move and log first. The bag's end then
// disposes the remaining 6, 5, 3 and 1, newest first, which gives 2, 4, 6, 5, 3, 1.
TEST(DisposeBagTest, WhatStillRunsIsDisposedInReverseOrderWhereverTheBagWasMoved) {
    std::vector<int> order;
    std::vector<rx::Disposable> handles;
    {
        rx::DisposeBag first;
        for (int i = 1; i <= 6; ++i) {
            handles.emplace_back([&order, i] { order.push_back(i); });
            handles.back().disposed(first);
        }
        // An entry that ends later has to report to `second`, so its link to the bag must follow
        // the move.
        rx::DisposeBag second = std::move(first);
        handles[1].dispose();
        handles[3].dispose();
        EXPECT_EQ(second.size(), 4u) << "the moved bag still hears what ends";
        // A bag that was moved from can still be asked for its size and counts as empty.
        EXPECT_EQ(first.size(), 0u);
    }
    EXPECT_EQ(order, (std::vector<int>{2, 4, 6, 5, 3, 1}));
}

// The copies share one state, so whichever is disposed first runs the action and later calls do
// nothing.
TEST(DisposableTest, RunsItsActionOnceWhicheverCopyDisposes) {
    int runs = 0;
    rx::Disposable disposable([&] { ++runs; });
    auto copy = disposable;
    copy.dispose();
    disposable.dispose();
    copy.dispose();
    EXPECT_EQ(runs, 1);
}

TEST(BinderTest, DeliversToALiveTargetAndDropsValuesOnceItIsGone) {
    struct Label {
        std::string text;
    };
    auto label = std::make_shared<Label>();
    rx::Binder<std::string> text(label, [](Label& l, const std::string& v) { l.text = v; });
    rx::PublishRelay<std::string> relay;
    rx::DisposeBag bag;
    relay.asObservable().bind(text).disposed(bag);
    relay.accept("hello");
    EXPECT_EQ(label->text, "hello");

    std::weak_ptr<Label> weak = label;
    // `label` was the only owner; had the binder or the subscription kept a strong reference, the
    // weak pointer would not expire.
    label.reset();
    EXPECT_TRUE(weak.expired()) << "the binder holds its target weakly";
    // The subscription is still in the bag, so the value does reach the binder, which has to drop
    // it without calling the setter.
    relay.accept("ignored");
}

// The worker has been joined, yet nothing is logged: onNext() queued the value instead of touching
// the target there. Running the loop then calls the setter on the main thread.
TEST(BinderTest, ValuesFromAnotherThreadArriveOnTheMainLoop) {
    platform::VirtualTime time;
    struct Counter {
        std::vector<bool> onMain;
    };
    auto counter = std::make_shared<Counter>();
    rx::Binder<int> binder(counter, [](Counter& c, int) { c.onMain.push_back(platform::isMainThread()); });
    std::thread([&] { binder.onNext(1); }).join();
    EXPECT_TRUE(counter->onMain.empty());
    time.runUntilIdle();
    EXPECT_EQ(counter->onMain, std::vector<bool>{true});
}

// An int source can feed a relay of optional<int>, so the 5 is stored as a filled optional. Two
// bindings on one source each receive the value.
TEST(BindTest, BindsIntoRelaysConvertingToOptional) {
    rx::PublishRelay<int> source;
    rx::BehaviorRelay<std::optional<int>> target(std::nullopt);
    rx::PublishRelay<int> events;
    std::vector<int> seen;
    rx::DisposeBag bag;
    events.asObservable().subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    source.asObservable().bind(target).disposed(bag);
    source.asObservable().bind(events).disposed(bag);
    source.accept(5);
    EXPECT_EQ(target.value(), 5);
    EXPECT_EQ(seen, std::vector<int>{5});
}

// EXPECT_DEATH runs the statement in a child process, so the stop does not end the test run, and
// matches the error output against a regular expression, which is why the parentheses are escaped.
// Each relay is created on the test's own thread and used from a second one.
TEST(RelayDeathTest, UseOffTheMainThreadStops) {
    struct Case {
        std::string name;
        std::function<void()> use;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"event relay accepts",
         [] {
             rx::PublishRelay<int> relay;
             std::thread([&] { relay.accept(1); }).join();
         },
         "A relay was used off the main thread \\(accept\\)"},
        {"value relay accepts",
         [] {
             rx::BehaviorRelay<int> relay(0);
             std::thread([&] { relay.accept(1); }).join();
         },
         "A relay was used off the main thread \\(accept\\)"},
        {"subscribed to",
         [] {
             rx::PublishRelay<int> relay;
             std::thread([&] { relay.asObservable().subscribe().dispose(); }).join();
         },
         "A relay was used off the main thread \\(subscribe\\).*observeOn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DEATH(c.use(), c.expected);
    }
}

// Supplies the text that must follow the prefix in the messages below, showing that the error's
// own description is printed.
struct BindingFailure {
    std::string description() const { return "boom"; }
};

// A relay or binder has nowhere to pass an error on to, so bind() stops the program, with a
// message that names the kind of target. error() fails as soon as it is subscribed to, which means
// inside bind().
TEST(BindDeathTest, AnErrorReachingARelayOrABinderStopsTheProgram) {
    rx::PublishRelay<int> relay;
    EXPECT_DEATH(
        {
            rx::DisposeBag bag;
            rx::Observable<int>::error(BindingFailure()).bind(relay).disposed(bag);
        },
        "Binding error to publish relay: boom");
    auto target = std::make_shared<int>(0);
    rx::Binder<int> binder(target, [](int& t, int v) { t = v; });
    EXPECT_DEATH(
        {
            rx::DisposeBag bag;
            rx::Observable<int>::error(BindingFailure()).bind(binder).disposed(bag);
        },
        "Binding error to binder: boom");
}

}  // namespace
