/*
 * Checks that a subscription frees what its closures captured, and cancels its work, once it ends.
 * Lifetime tests watch a captured shared_ptr through a weak_ptr: when the test has dropped its own
 * reference, expiry shows that the chain has let go too. Others count disposals or record the
 * values seen. Several streams are driven from outside, by a relay's accept() or by an observer
 * that a create() closure has stored for the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/VirtualTime.h"
#include "platform/rx/Rx.h"

using namespace std::chrono_literals;

namespace {

using Stream = rx::Observable<int>;

// A chain that captures `token` in each of its closures.
struct ChainCase {
    const char* name;
    std::function<Stream(Stream, std::shared_ptr<int>)> build;
};

// The relay outlives both the bag and the token, so a subscription left behind in it would keep
// the token alive and fail the test.
TEST(LifetimeTest, ADisposedChainReleasesEverythingItHeld) {
    const std::vector<ChainCase> cases = {
        {"map and filter",
         [](Stream s, std::shared_ptr<int> token) {
             return s.map([token](int v) { return v + *token; }).filter([token](int v) { return v > *token; });
         }},
        {"combineLatest and withLatestFrom",
         [](Stream s, std::shared_ptr<int> token) {
             return rx::combineLatest(s, s.map([token](int v) { return v; }))
                 .map([](const std::tuple<int, int>& t) { return std::get<0>(t); })
                 .withLatestFrom(s, [token](int a, int) { return a; });
         }},
        {"flatMapLatest with an inner timer",
         [](Stream s, std::shared_ptr<int> token) {
             // Subscribing replays 1 and the test then sends 2, so one inner timer goes by
             // replacement and the other with the bag.
             return s.flatMapLatest([token](int) { return rx::timer(1s, 1s); });
         }},
        {"debounce, delay and share",
         [](Stream s, std::shared_ptr<int> token) {
             return s.debounce(100ms).delay(100ms).share().doOnNext([token](int) {});
         }},
        {"scan and distinctUntilChanged",
         [](Stream s, std::shared_ptr<int> token) {
             return s.scan(0, [token](int a, int v) { return a + v; }).distinctUntilChanged();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::VirtualTime time;
        rx::BehaviorRelay<int> relay(1);
        std::weak_ptr<int> weak;
        {
            auto token = std::make_shared<int>(0);
            weak = token;
            rx::DisposeBag bag;
            c.build(relay.asObservable(), token).subscribe([token](int) {}).disposed(bag);
            relay.accept(2);
            // At 150ms the 100ms debounce has fired, but the delay behind it, due at 200ms, has
            // not, nor has the 1s inner timer; in those cases the bag goes with a timer pending.
            time.advance(150ms);
        }
        // Timers cancelled with the chain leave the loop when they fall due.
        time.advance(5s);
        EXPECT_TRUE(weak.expired());
    }
}

TEST(LifetimeTest, AFinishedSubscriptionLetsGoOfItsClosuresWhileItsBagLives) {
    struct Case {
        const char* name;
        std::function<void(rx::AnyObserver<int>&, rx::Disposable&)> finish;
    };
    const std::vector<Case> cases = {
        {"completed", [](rx::AnyObserver<int>& o, rx::Disposable&) { o.onCompleted(); }},
        {"failed", [](rx::AnyObserver<int>& o, rx::Disposable&) { o.onError(std::runtime_error("x")); }},
        {"disposed through another copy of its handle", [](rx::AnyObserver<int>&, rx::Disposable& d) { d.dispose(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<rx::AnyObserver<int>> held;
        auto stream = Stream::create([&](rx::AnyObserver<int> observer) {
            held = observer;
            return rx::Disposable();
        });
        auto token = std::make_shared<int>(0);
        std::weak_ptr<int> weak = token;
        rx::DisposeBag bag;
        auto subscription = stream.subscribe([token](int) {}, [token](const rx::Error&) {}, [token] {});
        subscription.disposed(bag);
        token.reset();
        // Shows that the closures own the token at this point; otherwise its expiry below would
        // prove nothing.
        ASSERT_FALSE(weak.expired());
        // The bag and the local handle both still exist, so expiry has to come from the observer
        // releasing its closures.
        c.finish(*held, subscription);
        EXPECT_TRUE(weak.expired()) << "the bag still holds the subscription, not what its closures captured";
    }
}

TEST(LifetimeTest, AHandlerThatDisposesItsOwnSubscriptionKeepsItsCapturesUntilItReturns) {
    rx::PublishRelay<int> relay;
    rx::Disposable self;
    auto text = std::make_shared<std::string>("kept");
    std::weak_ptr<std::string> weak = text;
    std::string read;
    self = relay.asObservable().subscribe([&self, &read, text](int) {
        // Disposes while calls_ is 1, so the closure and its text survive until onNext returns;
        // the read that follows depends on that.
        self.dispose();
        read = *text;
    });
    text.reset();
    relay.accept(1);
    EXPECT_EQ(read, "kept");
    // The handle in self still exists here, so the text went because the call returned, not
    // because the handle was lost.
    EXPECT_TRUE(weak.expired());
}

// The relay's list owns the observer, while the observer's upstream handle refers to the relay's
// state only weakly. No cycle forms, and without a dispose() the token goes when the scope ends.
TEST(LifetimeTest, AnUndisposedSubscriptionLivesWithItsSource) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> weak = token;
    {
        rx::PublishRelay<int> relay;
        auto subscription = relay.asObservable().subscribe([token](int) {});
        token.reset();
        EXPECT_FALSE(weak.expired());
    }
    EXPECT_TRUE(weak.expired()) << "the relay's observers go with the relay";
}

TEST(CreateTest, DisposalRunsExactlyOnceAndCancelsTheWork) {
    struct Case {
        const char* name;
        std::function<void(rx::AnyObserver<int>&)> emit;
        bool disposeTwice;
        int expectedDisposals;
    };
    const std::vector<Case> cases = {
        {"disposed by the subscriber", [](rx::AnyObserver<int>&) {}, true, 1},
        {"completed, then disposed", [](rx::AnyObserver<int>& o) { o.onCompleted(); }, true, 1},
        {"failed", [](rx::AnyObserver<int>& o) { o.onError(std::runtime_error("x")); }, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int disposals = 0;
        std::optional<rx::AnyObserver<int>> held;
        auto stream = Stream::create([&](rx::AnyObserver<int> observer) {
            held = observer;
            // The sink takes this handle out of its slot when it ends, so a completion followed by
            // two disposals still counts 1.
            return rx::Disposable([&] { ++disposals; });
        });
        std::vector<int> seen;
        auto subscription = stream.subscribe([&](int v) { seen.push_back(v); });
        c.emit(*held);
        if (c.disposeTwice) {
            subscription.dispose();
            subscription.dispose();
        }
        // The subscription has ended in each case by now, so the sink must drop this value.
        held->onNext(1);
        EXPECT_EQ(disposals, c.expectedDisposals);
        EXPECT_TRUE(seen.empty()) << "nothing arrives after the end";
    }
}

TEST(CreateTest, DisposingAFlatMapLatestChainCancelsTheInnerWork) {
    rx::PublishRelay<int> requests;
    std::vector<int> cancelled;
    auto subscription = requests.asObservable()
                            .flatMapLatest([&](int id) {
                                // The observer is ignored, so the inner work never finishes by
                                // itself and each id in cancelled records a disposal.
                                return rx::Single<int>::create([&, id](rx::SingleObserver<int>) {
                                    return rx::Disposable([&, id] { cancelled.push_back(id); });
                                });
                            })
                            .subscribe();
    requests.accept(1);
    requests.accept(2);
    EXPECT_EQ(cancelled, std::vector<int>{1});
    subscription.dispose();
    EXPECT_EQ(cancelled, (std::vector<int>{1, 2}));
}

TEST(CreateTest, FlatMapLatestDisposesAnInnerStreamReplacedWhileItSubscribes) {
    rx::PublishRelay<int> requests;
    rx::BehaviorRelay<std::string> first("first replayed");
    rx::BehaviorRelay<std::string> second("second replayed");
    std::vector<std::string> seen;
    auto subscription = requests.asObservable()
                            .flatMapLatest([&](int id) { return (id == 1 ? first : second).asObservable(); })
                            .subscribe([&](const std::string& value) {
                                seen.push_back(value);
                                // Runs inside the first relay's replay, before that subscribe call
                                // has returned a handle. Request 2 replaces the inner stream at
                                // that moment, so the handle has to be disposed when it arrives
                                // late; otherwise "first again" would be seen.
                                if (value == "first replayed") requests.accept(2);
                            });
    requests.accept(1);
    first.accept("first again");
    second.accept("second again");
    subscription.dispose();
    first.accept("first after disposal");
    second.accept("second after disposal");
    EXPECT_EQ(seen, (std::vector<std::string>{"first replayed", "second replayed", "second again"}));
}

TEST(CreateTest, DeferredBuildsTheStreamForEachSubscriber) {
    int built = 0;
    // The increment sits inside the factory, which runs per subscription: a receives 1 and b
    // receives 2.
    auto stream = Stream::deferred([&] { return Stream::just(++built); });
    std::vector<int> seen;
    auto a = stream.subscribe([&](int v) { seen.push_back(v); });
    auto b = stream.subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

TEST(CreateTest, NeverAndEmpty) {
    int events = 0;
    auto never = Stream::never().subscribe([&](int) { ++events; }, [&](const rx::Error&) { ++events; },
                                           [&] { ++events; });
    EXPECT_EQ(events, 0);
    bool completed = false;
    // Completion sets a flag of its own, so events stays 0 unless a value arrives.
    auto empty = Stream::empty().subscribe([&](int) { ++events; }, nullptr, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(events, 0);
    never.dispose();
}

}  // namespace
