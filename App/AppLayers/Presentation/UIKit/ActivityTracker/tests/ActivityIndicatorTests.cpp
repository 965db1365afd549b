/*
 * Tests the shared busy flag with streams whose end the test controls. A Request keeps the
 * observer it is given on subscription, and the test later completes or fails the stream through
 * it. The fixture listens to the flag before any request starts, so a full record opens with
 * false, the idle state, and a value is added only when the flag changes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/ActivityTracker/ActivityIndicator.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Error.h"
#include "platform/rx/PublishRelay.h"
#include "platform/uikit/testing/TestDriver.h"

namespace {

// A request that runs until the test answers or fails it.
struct Request {
    // Shared with the closure in stream(), so the observer stored there shows up here. It is empty
    // until someone subscribes, so a test dereferences it only after start().
    std::shared_ptr<std::optional<rx::AnyObserver<int>>> observer = std::make_shared<std::optional<rx::AnyObserver<int>>>();
    rx::Observable<int> stream() const {
        return rx::Observable<int>::create([observer = observer](rx::AnyObserver<int> next) {
            // Only the latest observer is kept; a second subscription to the same request would
            // replace the first.
            observer->emplace(next);
            return rx::Disposable();
        });
    }
};

class ActivityIndicatorTest : public ::testing::Test {
protected:
    ActivityIndicatorTest() {
        tracker->asObservable().subscribe([this](bool busy) { flags.push_back(busy); }).disposed(bag);
    }
    rx::Disposable start(const Request& request) {
        return tracker->trackActivity(request.stream()).subscribe([this](int value) { values.push_back(value); },
                                                                  [](const rx::Error&) {});
    }

    uikit::TestDriver driver;
    std::shared_ptr<ActivityIndicator> tracker = ActivityIndicator::create();
    std::vector<bool> flags;
    std::vector<int> values;
    // Declared last and so destroyed first: the flag's subscription ends before the vectors it
    // writes to are gone.
    rx::DisposeBag bag;
};

TEST_F(ActivityIndicatorTest, OverlappingRequestsKeepTheFlagUpUntilTheLastEnds) {
    Request first, second;
    auto a = start(first);
    auto b = start(second);
    (*first.observer)->onNext(1);
    (*first.observer)->onCompleted();
    // The count went 1, 2, 1, which is above zero throughout, so the flag gave a single true and
    // stayed silent when the first request ended.
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    (*second.observer)->onNext(2);
    (*second.observer)->onCompleted();
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
}

TEST_F(ActivityIndicatorTest, EveryWayOfEndingLowersTheCount) {
    struct Case {
        const char* name;
        std::function<void(Request&, rx::Disposable&)> end;
    };
    const std::vector<Case> cases = {
        {"completes", [](Request& r, rx::Disposable&) { (*r.observer)->onCompleted(); }},
        {"fails", [](Request& r, rx::Disposable&) { (*r.observer)->onError(std::runtime_error("offline")); }},
        {"disposed by its subscriber", [](Request&, rx::Disposable& d) { d.dispose(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the false recorded at the start or at the end of the case before, so each case
        // sees just its own rise and fall.
        flags.clear();
        Request request;
        auto subscription = start(request);
        c.end(request, subscription);
        // Ending twice (a dispose after the end) counts once.
        subscription.dispose();
        EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    }
}

TEST_F(ActivityIndicatorTest, NewSubscriberSeesTheCurrentFlag) {
    Request request;
    auto subscription = start(request);
    std::vector<bool> late;
    tracker->asObservable().subscribe([&](bool busy) { late.push_back(busy); }).disposed(bag);
    EXPECT_EQ(late, std::vector<bool>{true});
    subscription.dispose();
    EXPECT_EQ(late, (std::vector<bool>{true, false}));
}

TEST_F(ActivityIndicatorTest, ImmediateStreamGoesUpAndDown) {
    // The stream ends inside subscribe(), yet the count still goes to 1 and back to 0, and both
    // changes reach the flag.
    tracker->trackActivity(rx::Observable<int>::just(5)).subscribe([this](int v) { values.push_back(v); }).disposed(bag);
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(values, std::vector<int>{5});
}

TEST_F(ActivityIndicatorTest, CountsStreamsStartedAndEndedOnOtherThreads) {
    // Holds the count at 1 or more while the threads run. Each thread has at most one stream open
    // at a time, so the count stays between 1 and 5 over all 800 streams.
    Request held;
    auto running = start(held);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([this] {
            for (int i = 0; i < 200; ++i) tracker->trackActivity(rx::Observable<int>::just(i)).subscribe().dispose();
        });
    for (auto& thread : threads) thread.join();
    // The threads only schedule their counts for the main thread, so the queue is drained after
    // the joins, when no more can be added.
    driver.runUntilIdle();
    EXPECT_EQ(flags, (std::vector<bool>{false, true})) << "never down while one request still runs";
    running.dispose();
    EXPECT_EQ(flags, (std::vector<bool>{false, true, false}));
}

}  // namespace
