/*
 * Checks Single, Completable and Error by what subscribers observe: callbacks append strings to a
 * log or set captured variables, and each test compares those with the expected values and order.
 * Two tests run a table of cases through one shared subscribe sequence. Most results must arrive
 * before subscribe returns; the delayed single waits for a virtual clock, and the chained
 * completables wait for a relay fired by hand. Subscriptions stay in a local or a DisposeBag until
 * the expectations have run.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/VirtualTime.h"
#include "platform/rx/Rx.h"

using namespace std::chrono_literals;

namespace {

// A plain struct with no error base class, which shows that rx::Error accepts such a type. Its
// description() supplies the text seen through the wrapper, so code 500 reads "network failure
// 500".
struct NetworkFailure {
    int code;
    std::string description() const { return "network failure " + std::to_string(code); }
};

// Puts both callbacks into one ordered list, so a single comparison catches a wrong value, a
// missing result and an extra one.
struct Outcome {
    std::vector<std::string> events;
    void success(const std::string& value) { events.push_back("success " + value); }
    void failure(const rx::Error& error) { events.push_back("error " + error.description()); }
};

TEST(SingleTest, DeliversOneSuccessOrOneError) {
    struct Case {
        const char* name;
        rx::Single<std::string> single;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"just", rx::Single<std::string>::just("a"), {"success a"}},
        {"error", rx::Single<std::string>::error(NetworkFailure{500}), {"error network failure 500"}},
        {"only the first result counts",
         rx::Single<std::string>::create([](rx::SingleObserver<std::string> o) {
             // The first call settles the single. The second success and the error after it must
             // be dropped, leaving just "success first".
             o.onSuccess("first");
             o.onSuccess("second");
             o.onError(NetworkFailure{1});
             return rx::Disposable();
         }),
         {"success first"}},
        {"map", rx::Single<int>::just(2).map([](int v) { return std::to_string(v * 2); }), {"success 4"}},
        {"flatMap",
         rx::Single<int>::just(3).flatMap([](int v) { return rx::Single<std::string>::just(std::to_string(v)); }),
         {"success 3"}},
        {"catchError",
         rx::Single<std::string>::error(NetworkFailure{1}).catchError([](const rx::Error& e) {
             // The pointer from as() is used unchecked because the source fails with exactly this
             // type. Code 1 becomes the value "code 1", which Outcome logs as "success code 1".
             return rx::Single<std::string>::just("code " + std::to_string(e.as<NetworkFailure>()->code));
         }),
         {"success code 1"}},
        {"catchAndReturn", rx::Single<std::string>::error(NetworkFailure{1}).catchAndReturn("fallback"),
         {"success fallback"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        // The callbacks hold outcome by reference, so it is declared first and outlives the
        // subscription.
        auto subscription = c.single.subscribe([&](const std::string& v) { outcome.success(v); },
                                               [&](const rx::Error& e) { outcome.failure(e); });
        EXPECT_EQ(outcome.events, c.expected);
    }
}

TEST(SingleTest, SideEffectsSeeTheResult) {
    std::vector<std::string> log;
    // The side-effect operators must run before the subscriber's own callback, on the success path
    // here and on the error path below; the order of the four log entries proves it.
    auto subscription = rx::Single<int>::just(1)
                            .doOnSuccess([&](int v) { log.push_back("success " + std::to_string(v)); })
                            .subscribe([&](int) { log.push_back("delivered"); });
    auto failed = rx::Single<int>::error(NetworkFailure{2})
                      .doOnError([&](const rx::Error& e) { log.push_back(e.description()); })
                      .subscribe(nullptr, [&](const rx::Error&) { log.push_back("failed"); });
    EXPECT_EQ(log, (std::vector<std::string>{"success 1", "delivered", "network failure 2", "failed"}));
}

TEST(SingleTest, DelayedResultArrivesOnTheVirtualClock) {
    platform::VirtualTime time;
    int result = 0;
    rx::DisposeBag bag;
    rx::Single<int>::just(7).delay(1s).subscribe([&](int v) { result = v; }).disposed(bag);
    // One millisecond short of the delay, so result keeps its initial 0. The next step reaches
    // exactly 1s, and a result due at that instant must be delivered.
    time.advance(999ms);
    EXPECT_EQ(result, 0);
    time.advance(1ms);
    EXPECT_EQ(result, 7);
}

TEST(CompletableTest, CompletesOrFailsAndChainsWithAndThen) {
    struct Case {
        const char* name;
        rx::Completable first;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"completes", rx::Completable::empty(), {"completed", "then 1"}},
        {"fails and skips the rest", rx::Completable::error(NetworkFailure{3}), {"error network failure 3"}},
        {"created",
         rx::Completable::create([](rx::CompletableObserver o) {
             o.onCompleted();
             return rx::Disposable();
         }),
         {"completed", "then 1"}},
        {"caught", rx::Completable::error(NetworkFailure{3}).catchError([](const rx::Error&) {
             return rx::Completable::empty();
         }),
         {"completed", "then 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        rx::DisposeBag bag;
        // The same completable is subscribed twice, here directly and then through andThen, so it
        // has to report its end to both. That is why a completing case logs "completed" before
        // "then 1".
        c.first.subscribe([&] { log.push_back("completed"); }, [&](const rx::Error& e) { log.push_back("error " + e.description()); })
            .disposed(bag);
        // When first fails, the chained single must not run. The error handler is empty because
        // the direct subscription has already logged the failure, which keeps the expected list at
        // one entry.
        c.first.andThen(rx::Single<int>::just(1))
            .subscribe([&](int v) { log.push_back("then " + std::to_string(v)); }, [](const rx::Error&) {})
            .disposed(bag);
        EXPECT_EQ(log, c.expected);
    }
}

TEST(CompletableTest, AndThenWaitsForCompletion) {
    rx::PublishRelay<rx::Unit> done;
    // Completes when the relay fires, not on subscription. The observer is captured by value since
    // the inner callback runs after this lambda has returned, and the inner subscription is handed
    // back so that disposing the completable ends it.
    auto first = rx::Completable::create([&](rx::CompletableObserver o) {
        return done.asObservable().subscribe([o](rx::Unit) { o.onCompleted(); });
    });
    std::vector<int> seen;
    bool completed = false;
    rx::DisposeBag bag;
    first.andThen(rx::Observable<int>::just(5)).subscribe([&](int v) { seen.push_back(v); }).disposed(bag);
    first.andThen(rx::Completable::empty()).subscribe([&] { completed = true; }).disposed(bag);
    // just(5) has its value ready at once, so an empty list shows that andThen has not subscribed
    // to it early.
    EXPECT_TRUE(seen.empty());
    // One event releases both chains, as each has its own subscription to the relay through first.
    done.accept({});
    EXPECT_EQ(seen, std::vector<int>{5});
    EXPECT_TRUE(completed);
}

TEST(CompletableTest, SingleAsCompletableAndFlatMapCompletable) {
    int stored = 0;
    bool completed = false;
    auto subscription = rx::Single<int>::just(4)
                            .flatMapCompletable([&](int v) {
                                // Runs during subscribe, before the returned completable finishes,
                                // so both variables are set by the time the expectations read
                                // them.
                                stored = v;
                                return rx::Completable::empty();
                            })
                            .subscribe([&] { completed = true; });
    EXPECT_EQ(stored, 4);
    EXPECT_TRUE(completed);
}

TEST(ErrorTest, KeepsTheOriginalErrorForInspection) {
    rx::Error network = NetworkFailure{404};
    // An assertion that stops the test, because the next line dereferences the pointer.
    ASSERT_NE(network.as<NetworkFailure>(), nullptr);
    EXPECT_EQ(network.as<NetworkFailure>()->code, 404);
    EXPECT_FALSE(network.is<std::runtime_error>());
    EXPECT_EQ(network.description(), "network failure 404");

    rx::Error exception = std::runtime_error("disk full");
    EXPECT_TRUE(exception.is<std::runtime_error>());
    // For a standard exception the description is its what() text.
    EXPECT_EQ(exception.description(), "disk full");

    const rx::Error copy = network;
    EXPECT_EQ(copy.as<NetworkFailure>(), network.as<NetworkFailure>()) << "copies share one error object";
}

TEST(ErrorTest, StreamsReportTheirOwnFailures) {
    std::optional<rx::Error> failure;
    // An observable that ends without a value leaves the single nothing to deliver, so it must
    // fail with noElements instead of staying silent.
    auto subscription =
        rx::Observable<int>::empty().asSingle().subscribe(nullptr, [&](const rx::Error& e) { failure = e; });
    ASSERT_TRUE(failure);
    ASSERT_TRUE(failure->is<rx::SequenceError>());
    EXPECT_EQ(failure->as<rx::SequenceError>()->kind, rx::SequenceError::Kind::noElements);
}

}  // namespace
