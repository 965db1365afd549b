/*
 * Checks the whole-list fetchers against a fake network whose queued answers are used in order,
 * one per request. Virtual time drives delivery, so a test queues answers, subscribes, advances
 * the clock and then compares both the outcome and the recorded requests. Most cases use saved
 * filter sets, which page by name; a separate test covers offices, which page by id.
 */
#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "App/AppLayers/Domain/Services/Paging/OfficeCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/TestSupport/FakeNetwork.h"
#include "Corvel/API/APIParams/Account/OfficeListParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "platform/core/VirtualTime.h"

using namespace std::chrono_literals;
using corvel::Json;
using halden::NetworkServiceError;
using halden::Operation;

namespace {

// Builds a server page as JSON. Starting from an explicit array keeps items an empty array, not
// null, when no names are given.
Json filterPage(std::initializer_list<const char*> names, bool isLastPage) {
    Json items = Json::array();
    for (const char* name : names) items.push_back({{"name", name}, {"categoryId", "c1"}, {"values", Json::array()}});
    return {{"items", items}, {"isLastPage", isLastPage}};
}

class CompleteDataFetcherTest : public ::testing::Test {
protected:
    platform::VirtualTime time;
    std::shared_ptr<FakeNetwork> network = FakeNetwork::create();
    std::shared_ptr<UserFilterCompleteDataFetcher> fetcher =
        UserFilterCompleteDataFetcher::create(std::make_shared<halden::FilterAPIGateway>(network));
    // Declared last and so destroyed first, which ends the subscriptions before the fetcher, the
    // network and the clock go away.
    rx::DisposeBag bag;

    using Outcome = std::variant<std::monostate, std::vector<std::string>, std::string>;

    // Loads every page and answers the names of the filter sets, or the error's text.
    Outcome fetchAll() {
        // Starts as monostate, so a load that reports nothing can be told from one that yields an
        // empty list.
        Outcome outcome;
        fetcher->fetchAll()
            .subscribe(
                [&outcome](const std::vector<corvel::UserProductFilter>& filters) {
                    std::vector<std::string> names;
                    for (const auto& filter : filters) names.push_back(filter.name);
                    outcome = names;
                },
                [&outcome](const rx::Error& error) { outcome = error.description(); })
            .disposed(bag);
        // Answers arrive only as the virtual clock moves; this is enough for the longest table
        // case, three pages.
        time.advance(10s);
        return outcome;
    }

    // Whether the requests were the saved-filter queries after these ids, in order.
    void expectAskedAfter(const std::vector<std::optional<std::string>>& ids) const {
        // An assertion, not an expectation, because the loop below indexes calls by the size of
        // ids and must not run past its end.
        ASSERT_EQ(network->calls.size(), ids.size());
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(network->calls[i].operation, Operation::userFilters);
            // The expected body comes from the same parameter type, so this checks which values
            // were passed, not how they are encoded.
            const corvel::UserFilterListParams query{.categoryId = "", .lastFetchedId = ids[i]};
            EXPECT_EQ(network->calls[i].body, query.toJson());
        }
    }
};

TEST_F(CompleteDataFetcherTest, LoadsPageAfterPage) {
    using Ids = std::vector<std::optional<std::string>>;
    using Names = std::vector<std::string>;
    // The answers are pages or errors in the order served; asked lists the id each request should
    // carry, with nullopt for the first page.
    struct Case {
        const char* name;
        std::vector<std::variant<Json, NetworkServiceError>> answers;
        Outcome expected;
        Ids asked;
    };
    // In the last case the pages end with b, d and b again. The requests go out after nothing, b
    // and d; the second b is already used, so the load fails without a fourth request.
    const std::vector<Case> cases = {
        {"one last page", {filterPage({"a", "b", "c"}, true)}, Names{"a", "b", "c"}, Ids{std::nullopt}},
        {"two pages, the second asked after the first's last name",
         {filterPage({"a", "b"}, false), filterPage({"c"}, true)},
         Names{"a", "b", "c"},
         Ids{std::nullopt, "b"}},
        {"empty last page", {filterPage({}, true)}, Names{}, Ids{std::nullopt}},
        {"empty page not marked last",
         {filterPage({}, false)},
         std::string("Pagination error. Fetching next page but prev page has no items"),
         Ids{std::nullopt}},
        {"an unreadable page reads as an empty one",
         {Json{{"items", Json::array({Json{{"name", 1}}})}, {"isLastPage", false}}},
         std::string("Pagination error. Fetching next page but prev page has no items"),
         Ids{std::nullopt}},
        {"error on the second page",
         {filterPage({"a"}, false), NetworkServiceError::message("Server down", 500)},
         std::string("Server down"),
         Ids{std::nullopt, "a"}},
        // A server that answers the same page again would keep the loop asking for it forever.
        {"a page ending on the id it was asked after",
         {filterPage({"a", "b"}, false), filterPage({"b"}, false)},
         std::string("Pagination error. Fetching next page but prev page ends with a used id"),
         Ids{std::nullopt, "b"}},
        {"two pages in turn",
         {filterPage({"a", "b"}, false), filterPage({"c", "d"}, false), filterPage({"a", "b"}, false)},
         std::string("Pagination error. Fetching next page but prev page ends with a used id"),
         Ids{std::nullopt, "b", "d"}},
    };
    // One fetcher serves all the cases, and b ends a first page in several of them, so this also
    // shows that used ids are forgotten between loads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Recorded calls would otherwise add up across cases and break the count.
        network->calls.clear();
        network->answers.assign(c.answers.begin(), c.answers.end());
        EXPECT_EQ(fetchAll(), c.expected);
        expectAskedAfter(c.asked);
    }
}

// A server that hands out new ids without end is stopped after far more pages than any list shown whole.
TEST_F(CompleteDataFetcherTest, StopsAfterAPageCountNoListReaches) {
    // Each page holds one new name, so the used-id check cannot fire, and 1100 pages outnumber the
    // limit of 1000, so the load does not stop for want of answers.
    for (int page = 0; page < 1100; ++page) {
        network->answers.push_back(filterPage({std::to_string(page).c_str()}, false));
    }
    // Subscribes directly because the fixture's fetchAll advances the clock by just ten seconds,
    // while this long run is given 200.
    Outcome outcome;
    fetcher->fetchAll()
        .subscribe([&outcome](const std::vector<corvel::UserProductFilter>&) { outcome = std::vector<std::string>{}; },
                   [&outcome](const rx::Error& error) { outcome = error.description(); })
        .disposed(bag);
    time.advance(200s);
    EXPECT_EQ(outcome, Outcome(std::string("Pagination error. Too many pages")));
    // The error comes after the thousandth page, with no further request sent.
    EXPECT_EQ(network->calls.size(), 1000u);
}

TEST_F(CompleteDataFetcherTest, SavedFilterQueryCarriesTheCategory) {
    // An empty last page ends a load after one request, so the two loads make exactly two calls.
    network->answers.push_back(filterPage({}, true));
    fetchAll();
    network->answers.push_back(filterPage({}, true));
    // Changed on the same fetcher between loads, to show that the category is read when the
    // request is made.
    fetcher->categoryId = "c9";
    fetchAll();
    ASSERT_EQ(network->calls.size(), 2u);
    EXPECT_EQ(network->calls[0].body, corvel::UserFilterListParams{.categoryId = ""}.toJson());
    EXPECT_EQ(network->calls[1].body, corvel::UserFilterListParams{.categoryId = "c9"}.toJson());
}

TEST_F(CompleteDataFetcherTest, NewLoadStopsTheOneBefore) {
    network->answers.push_back(filterPage({"old"}, true));
    network->answers.push_back(filterPage({"new"}, true));
    Outcome first;
    // The clock has not moved, so this load is still in flight when the next one starts.
    fetcher->fetchAll().subscribe([&first](const auto&) { first = std::string("reported"); }).disposed(bag);
    EXPECT_EQ(fetchAll(), Outcome(std::vector<std::string>{"new"}));
    // The helper has advanced the clock by now, so the first load had its chance to report and did
    // not.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(first));
}

TEST_F(CompleteDataFetcherTest, ReleasedFetcherReportsNothing) {
    network->answers.push_back(filterPage({"a"}, true));
    // Both handlers set this flag, so an error would count as a report too.
    bool reported = false;
    fetcher->fetchAll()
        .subscribe([&reported](const auto&) { reported = true; }, [&reported](const auto&) { reported = true; })
        .disposed(bag);
    // The bag still holds the subscription, so the silence must come from the fetcher being gone,
    // not from disposal.
    fetcher.reset();
    time.advance(10s);
    EXPECT_FALSE(reported);
}

TEST(OfficeCompleteDataFetcherTest, PagesByTheOfficeId) {
    platform::VirtualTime time;
    const auto network = FakeNetwork::create();
    const auto fetcher = OfficeCompleteDataFetcher::create(std::make_shared<halden::AccountAPIGateway>(network));
    // The first page ends with o2 and is not the last, so a second request must follow it.
    network->answers.push_back(
        Json{{"items", {{{"id", "o1"}, {"title", "A"}}, {{"id", "o2"}, {"title", "B"}}}}, {"isLastPage", false}});
    network->answers.push_back(Json{{"items", {{{"id", "o3"}, {"title", "C"}}}}, {"isLastPage", true}});
    std::vector<std::string> ids;
    rx::DisposeBag bag;
    fetcher->fetchAll()
        .subscribe([&ids](const std::vector<corvel::Office>& offices) {
            for (const auto& office : offices) ids.push_back(office.id);
        })
        .disposed(bag);
    time.advance(1s);
    EXPECT_EQ(ids, (std::vector<std::string>{"o1", "o2", "o3"}));
    ASSERT_EQ(network->calls.size(), 2u);
    EXPECT_EQ(network->calls[0].operation, Operation::getAccountOffices);
    // Asking after o2 rather than B shows that the id, not the title, marks the position.
    EXPECT_EQ(network->calls[1].body, corvel::OfficeListParams{.lastFetchedId = "o2"}.toJson());
}

TEST(CompleteDataFetcherDeathTest, BaseOperationsAreAbstract) {
    // The using-declarations make the protected operations callable from the test. Bare overrides
    // neither and can still be created, so the base versions have bodies that fail when called.
    struct Bare final : CompleteDataFetcher<corvel::Office> {
        using CompleteDataFetcher::fetchNext;
        using CompleteDataFetcher::idFor;
    };
    Bare bare;
    // The call runs in a child process, so its abort does not end the test run. The text is a
    // regular expression, hence the escaped parentheses.
    EXPECT_DEATH(bare.fetchNext(std::nullopt), "fetchNext\\(\\) has not been implemented");
    EXPECT_DEATH(bare.idFor(corvel::Office{}), "idFor\\(item:\\) has not been implemented");
}

}  // namespace
