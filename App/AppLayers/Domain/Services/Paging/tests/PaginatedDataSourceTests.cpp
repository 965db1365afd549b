/*
 * Tests the paging logic of PaginatedDataSource through a subclass that answers from a queue. A
 * test queues pages or errors, sends a fetch command and advances virtual time by 100 ms to let
 * the answer arrive. The fixture records the binding events as text in one list, so tests can
 * check their exact order, while the subclass records the cursor of each request. Covered are
 * first and next pages, failures, overlapping commands with and without cancellation, repeated ids
 * and release of the source during a load.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/Promontion/Promotion.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"

using namespace std::chrono_literals;
using corvel::Promotion;

namespace {

using Page = corvel::GetObjectListResponse<Promotion>;

// A minimal error whose text comes back through rx::Error::description(), so "offline" is recorded
// as "error offline".
struct TestError {
    std::string text;
    std::string description() const { return text; }
};

// Gives consecutive ids starting at `from`: promotions(21, 20) yields p21 to p40.
std::vector<Promotion> promotions(int from, int count) {
    std::vector<Promotion> items;
    for (int i = from; i < from + count; ++i) {
        Promotion promotion{};
        promotion.id = "p" + std::to_string(i);
        items.push_back(promotion);
    }
    return items;
}

// Answers each page request after 100 ms on the main run loop, with the answers queued by the test in turn.
class FakePromotionSource final : public PaginatedDataSource<Promotion> {
public:
    // The commands are wired after construction, once a shared_ptr owns the object. The protected
    // constructor keeps tests from making an unwired source.
    static std::shared_ptr<FakePromotionSource> create() {
        std::shared_ptr<FakePromotionSource> source(new FakePromotionSource());
        source->wireCommands();
        return source;
    }

    // Must hold an entry for every fetch that gets through, because fetchPage takes the front
    // without checking for an empty queue.
    std::deque<std::variant<Page, TestError>> answers;
    // The cursor of each request in order; no value stands for a first page.
    std::vector<std::optional<std::string>> requests;

protected:
    FakePromotionSource() = default;

    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override {
        requests.push_back(lastFetchedId);
        // The answer is taken when the request is made, not when the timer fires, so a request
        // that is cancelled later has still used up its answer.
        auto answer = answers.front();
        answers.pop_front();
        return rx::Single<Page>::create([answer](rx::SingleObserver<Page> observer) {
            auto timer = platform::RunLoop::main().postAfter(100ms, [answer, observer] {
                if (const auto* page = std::get_if<Page>(&answer)) return observer.onSuccess(*page);
                observer.onError(std::get<TestError>(answer));
            });
            // Disposing the request cancels its timer, so a replaced or abandoned fetch never
            // delivers.
            return rx::Disposable([timer]() mutable { timer.cancel(); });
        });
    }
};

class PaginatedDataSourceTest : public ::testing::Test {
protected:
    // Declared before the source, so virtual time is in place before any timer is posted and
    // outlasts the source.
    platform::VirtualTime time;
    std::shared_ptr<FakePromotionSource> source = FakePromotionSource::create();
    rx::DisposeBag bag;
    // Every binding's events, in order, as "name value".
    std::vector<std::string> events;

    // Subscribes to the current source, so it has to be called again when a test replaces it.
    // Relays that hold a value replay it on subscription, hence skip(1); error, listIsEmpty and
    // countItems have no initial event to skip.
    void record() {
        const auto& b = source->bindings;
        b.items.asObservable()
            .skip(1)
            .subscribe([this](const std::optional<std::vector<Promotion>>& items) {
                events.push_back("items " + (items ? std::to_string(items->size()) : std::string("absent")));
            })
            .disposed(bag);
        b.error.asObservable()
            .subscribe([this](const rx::Error& e) { events.push_back("error " + e.description()); })
            .disposed(bag);
        recordFlag(b.hasMorePages, "more");
        recordFlag(b.isFetchingFirstPage, "first");
        recordFlag(b.isFetchingMorePage, "next");
        b.listIsEmpty.asObservable()
            .subscribe([this](bool v) { events.push_back(std::string("empty ") + (v ? "true" : "false")); })
            .disposed(bag);
        b.countItems.asObservable()
            .subscribe([this](std::int64_t v) { events.push_back("count " + std::to_string(v)); })
            .disposed(bag);
    }
    // The name is captured by value because the subscription outlives this call.
    void recordFlag(const rx::BehaviorRelay<bool>& relay, std::string name) {
        relay.asObservable()
            .skip(1)
            .subscribe([this, name](bool v) { events.push_back(name + (v ? " true" : " false")); })
            .disposed(bag);
    }

    // Returns the events since the last call and empties the list, so successive checks do not
    // overlap.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }
    // An absent list counts as zero; tests that care about the difference look at the binding
    // itself.
    std::size_t itemCount() const { return source->bindings.items.value().value_or(std::vector<Promotion>{}).size(); }

    // Loads p1 up to p<count> and discards the events of that load, leaving the test with a filled
    // source and a clean record.
    void loadFirstPage(int count, bool isLastPage = false) {
        source->answers.push_back(Page{.items = promotions(1, count), .isLastPage = isLastPage});
        source->commands.fetchFirstPage.accept({});
        time.advance(100ms);
        takeEvents();
    }
};

TEST_F(PaginatedDataSourceTest, NewSourcePublishesItsInitialState) {
    const auto& b = source->bindings;
    EXPECT_FALSE(b.items.value().has_value());
    EXPECT_TRUE(b.hasMorePages.value());
    EXPECT_FALSE(b.isFetchingFirstPage.value());
    EXPECT_FALSE(b.isFetchingMorePage.value());
    record();
    // Shows that creating and observing a source starts no fetch on its own.
    time.advance(1s);
    EXPECT_TRUE(events.empty());
}

// The published order is part of the contract: count, items, more, empty, and the loading flag
// last. Without a server count the page size is used, so 20 items give "count 20"; with
// productsCount 137 a page of 3 gives "count 137".
TEST_F(PaginatedDataSourceTest, FirstPageAnswers) {
    struct Case {
        const char* name;
        Page page;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"20 items, more to come",
         Page{.items = promotions(1, 20), .isLastPage = false},
         {"first true", "count 20", "items 20", "more true", "empty false", "first false"}},
        {"server count wins",
         Page{.items = promotions(1, 3), .isLastPage = false, .productsCount = 137},
         {"first true", "count 137", "items 3", "more true", "empty false", "first false"}},
        {"empty last page",
         Page{.items = {}, .isLastPage = true},
         {"first true", "count 0", "items 0", "more false", "empty true", "first false"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        source = FakePromotionSource::create();
        // Drops the subscriptions to the previous case's source before recording the new one.
        bag = rx::DisposeBag();
        events.clear();
        record();
        source->answers.push_back(c.page);
        source->commands.fetchFirstPage.accept({});
        // Only the loading flag changes during the command itself; the rest follows when the
        // answer arrives.
        EXPECT_EQ(takeEvents(), std::vector<std::string>{"first true"});
        time.advance(100ms);
        auto expected = c.expected;
        // The leading "first true" was already taken above.
        expected.erase(expected.begin());
        EXPECT_EQ(takeEvents(), expected);
        ASSERT_TRUE(source->bindings.items.value().has_value());
        EXPECT_EQ(source->requests, std::vector<std::optional<std::string>>{std::nullopt});
    }
}

TEST_F(PaginatedDataSourceTest, NextPageAsksAfterTheLastItemAndAppends) {
    loadFirstPage(20);
    record();
    source->answers.push_back(Page{.items = promotions(21, 20), .isLastPage = true});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(source->requests.back(), "p20");
    // The count is that of the new page, 20, while the published list holds all 40 items.
    EXPECT_EQ(takeEvents(),
              (std::vector<std::string>{"next true", "count 20", "items 40", "more false", "next false"}));
    EXPECT_EQ(source->bindings.items.value()->back().id, "p40");
}

// An empty page that is not the last one leaves the end of the list at p5, so the following
// request asks after p5 again.
TEST_F(PaginatedDataSourceTest, EmptyNextPagePublishesTheListAgainAndKeepsAsking) {
    loadFirstPage(5);
    record();
    source->answers.push_back(Page{.items = {}, .isLastPage = false});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"next true", "count 0", "items 5", "more true", "next false"}));
    source->answers.push_back(Page{.items = {}, .isLastPage = false});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(source->requests, (std::vector<std::optional<std::string>>{std::nullopt, "p5", "p5"}));
}

// With no last item to continue from, the command behaves as a first-page fetch: no cursor, and
// the first-page flag instead of the next-page one.
TEST_F(PaginatedDataSourceTest, NextPageCommandWithoutItemsFetchesTheFirstPage) {
    record();
    source->answers.push_back(Page{.items = promotions(1, 2), .isLastPage = false});
    source->commands.fetchNextPage.accept({});
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"first true"});
    time.advance(100ms);
    EXPECT_EQ(source->requests, std::vector<std::optional<std::string>>{std::nullopt});
    EXPECT_EQ(itemCount(), 2u);
}

// A failure publishes neither items nor `hasMorePages`, so the user can retry from the same
// position.
TEST_F(PaginatedDataSourceTest, FailedNextPageKeepsTheListAndReportsOnce) {
    loadFirstPage(20);
    record();
    source->answers.push_back(TestError{"offline"});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"next true", "error offline", "next false"}));
    EXPECT_EQ(itemCount(), 20u);
    EXPECT_TRUE(source->bindings.hasMorePages.value());
}

TEST_F(PaginatedDataSourceTest, CommandWhileLoadingIsDroppedWithoutCancellation) {
    record();
    source->answers.push_back(Page{.items = promotions(1, 3), .isLastPage = false});
    source->commands.fetchFirstPage.accept({});
    // This command and the one after it arrive while the first is loading and never reach
    // fetchPage, so a single queued answer is enough.
    source->commands.fetchFirstPage.accept({});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(source->requests.size(), 1u);
    EXPECT_EQ(itemCount(), 3u);
    EXPECT_FALSE(source->bindings.isFetchingFirstPage.value());
}

// The first request would answer at 100 ms but is replaced at 50 ms, so only the second answers,
// at 150 ms.
TEST_F(PaginatedDataSourceTest, NewerFetchCancelsThePageInFlight) {
    source->newFetchCancelsPrevious = true;
    record();
    source->answers.push_back(Page{.items = promotions(1, 3), .isLastPage = false});
    source->answers.push_back(Page{.items = promotions(50, 1), .isLastPage = true});
    source->commands.fetchFirstPage.accept({});
    time.advance(50ms);
    source->commands.fetchFirstPage.accept({});
    time.advance(1s);
    EXPECT_EQ(source->requests.size(), 2u);
    ASSERT_EQ(itemCount(), 1u);
    // p50 exists only in the second answer, which proves whose page was published.
    EXPECT_EQ(source->bindings.items.value()->front().id, "p50");
    // Replacing a fetch of the same kind publishes "first true" again with no "first false" in
    // between.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"first true", "first true", "count 1", "items 1", "more false",
                                                      "empty false", "first false"}));
}

// A first-page command during a next-page load: the replaced next page never answers, so its flag is cleared
// by the replacement. Left set, it would block every later command once cancellation is off again.
TEST_F(PaginatedDataSourceTest, CancelledFetchClearsTheFlagItSet) {
    loadFirstPage(20);
    source->newFetchCancelsPrevious = true;
    record();
    source->answers.push_back(Page{.items = promotions(21, 20), .isLastPage = false});
    source->answers.push_back(Page{.items = promotions(1, 5), .isLastPage = false});
    source->commands.fetchNextPage.accept({});
    time.advance(50ms);
    source->commands.fetchFirstPage.accept({});
    // The old flag is cleared before the new one is set, so the two are not seen as loading
    // together.
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"next true", "next false", "first true"}));
    time.advance(1s);
    EXPECT_FALSE(source->bindings.isFetchingMorePage.value());
    EXPECT_FALSE(source->bindings.isFetchingFirstPage.value());
    EXPECT_EQ(itemCount(), 5u);

    source->newFetchCancelsPrevious = false;
    source->answers.push_back(Page{.items = promotions(6, 5), .isLastPage = true});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    // The new first page replaced the 20 items, so paging continues after p5 and not p20, and 5 +
    // 5 gives 10.
    EXPECT_EQ(source->requests.back(), "p5");
    EXPECT_EQ(itemCount(), 10u);
}

TEST_F(PaginatedDataSourceTest, RepeatedIdsAreReportedAndKept) {
    loadFirstPage(3);
    // Capturing starts after the first load, so the log lines come from the second page alone.
    platform::ScopedLogCapture log;
    auto page = promotions(2, 3);  // p2, p3 repeat; p4 is new
    source->answers.push_back(Page{.items = page, .isLastPage = true});
    source->commands.fetchNextPage.accept({});
    time.advance(100ms);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"123: match: p2", "123: match: p3"}));
    // Repeats are logged but not removed: p1 to p3 plus p2 to p4 makes 6 items.
    EXPECT_EQ(itemCount(), 6u);
}

// Neither the commands nor the pending request may keep the source alive, so releasing it in
// mid-load destroys it at once.
TEST_F(PaginatedDataSourceTest, AnswerAfterTheSourceIsReleasedIsDropped) {
    std::weak_ptr<FakePromotionSource> weak = source;
    source->answers.push_back(Page{.items = promotions(1, 3), .isLastPage = false});
    // Taken before the release so that the value can still be read once the source is gone.
    const auto items = source->bindings.items;
    source->commands.fetchFirstPage.accept({});
    source.reset();
    EXPECT_TRUE(weak.expired());
    time.advance(1s);
    EXPECT_FALSE(items.value().has_value());
}

// The base class answers within the command itself, so time is not advanced here. The result is an
// empty list, not an absent one, with no further pages and the loading flag cleared.
TEST(PaginatedDataSourceBaseTest, AnswersEveryFetchWithAnEmptyLastPage) {
    platform::VirtualTime time;
    const auto source = PaginatedDataSource<Promotion>::create();
    source->commands.fetchFirstPage.accept({});
    ASSERT_TRUE(source->bindings.items.value().has_value());
    EXPECT_TRUE(source->bindings.items.value()->empty());
    EXPECT_FALSE(source->bindings.hasMorePages.value());
    EXPECT_FALSE(source->bindings.isFetchingFirstPage.value());
}

}  // namespace
