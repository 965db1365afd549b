/*
 * Runs the concrete paging sources against a fake network and checks what they send and what they
 * publish. A test queues JSON pages, then triggers a source's fetch commands; the source calls its
 * gateway, which records the call in FakeNetwork and gets the queued page back after 100 ms of
 * virtual time. Recorded bodies are then compared with the JSON of the expected parameter objects.
 * The other tests check how the request list orders its contract and filter conditions, without
 * any loading, and how the favourites list is pruned after it has loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/TestSupport/FakeNetwork.h"
#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "platform/core/VirtualTime.h"

using namespace std::chrono_literals;
using corvel::Json;
using corvel::ObjectListCondition;
using corvel::ObjectListSort;
using halden::Operation;

namespace {

// Builds one list answer in the shape the gateways parse. The order of `ids` matters, because the
// last one becomes the cursor of the following request.
Json page(std::initializer_list<const char*> ids, bool isLastPage) {
    Json items = Json::array();
    for (const char* id : ids) {
        // Reads as every item type of these lists.
        items.push_back({{"id", id},
                         {"title", "T"},
                         {"total", 1},
                         {"requestNumber", "1"},
                         {"number", "1"},
                         {"date", 1},
                         {"regionId", "r1"},
                         {"items", Json::array()}});
    }
    return {{"items", items}, {"isLastPage", isLastPage}};
}

// The request service's page request, as the request list uses it.
class GatewayRequestFetcher final : public RequestListFetcher {
public:
    explicit GatewayRequestFetcher(std::shared_ptr<halden::NetworkRequestable> network) : gateway(std::move(network)) {}
    rx::Single<corvel::GetObjectListResponse<corvel::RequestModel>> fetchRequests(
        const corvel::RequestListParams& params) override {
        return gateway.getRequests(params);
    }
    halden::RequestsAPIGateway gateway;
};

// Shared by the tests that load pages. The table tests replace `network` for each case, so
// recorded calls and leftover answers do not leak from one case into the next.
class ListDataSourcesTest : public ::testing::Test {
public:
    // Declared first, so it exists before anything can post a timer and is destroyed after the
    // network.
    platform::VirtualTime time;
    std::shared_ptr<FakeNetwork> network = FakeNetwork::create();

    // Sends a first page and then a next page through `commands`, each answered with two items.
    template <class Source>
    void loadTwoPages(const Source& source) {
        // Both answers are queued up front because the fake takes one per request and reports the
        // error "no answer" when the queue is empty.
        network->answers.push_back(page({"a1", "a2"}, false));
        network->answers.push_back(page({"a3", "a4"}, true));
        source->commands.fetchFirstPage.accept({});
        // The first page has to arrive before the next command: a command sent during a load is
        // dropped, and a next-page command without items would ask for the first page again.
        time.advance(100ms);
        source->commands.fetchNextPage.accept({});
        time.advance(100ms);
        // Callers index calls[0] and calls[1], so the count is asserted here. A failed assertion
        // leaves only this helper, not the test that called it.
        ASSERT_EQ(network->calls.size(), 2u);
        ASSERT_EQ(source->bindings.items.value()->size(), 4u);
    }
};

// Each case pairs a way of setting up a source with the operation and query expected from it. The
// expected query is built with the same parameter types the API uses, so the test checks which
// fields a source fills in, not how they are spelled in JSON.
TEST_F(ListDataSourcesTest, EachSourceAsksItsOperationWithItsQuery) {
    const ObjectListSort byDate{.property = "date", .direction = ObjectListSort::SortDirectionType::desc};
    struct Case {
        const char* name;
        // Takes the fixture as an argument and reads its network when called, so it uses the one
        // created for the current case.
        std::function<void(ListDataSourcesTest&)> load;
        Operation operation;
        // Called with no id for the first page and with "a2" for the second; everything else in
        // the query must stay the same across both.
        std::function<Json(const std::optional<std::string>& lastFetchedId)> query;
    };
    const std::vector<Case> cases = {
        {"promotions ignore any sort",
         [](ListDataSourcesTest& t) {
             t.loadTwoPages(
                 PromotionPaginationDataSource::create({std::make_shared<halden::PromotionAPIGateway>(t.network)}));
         },
         Operation::promotions,
         [](const auto& id) { return corvel::PromotionListParams{.lastFetchedId = id}.toJson(); }},
        {"favourites with a sort",
         [byDate](ListDataSourcesTest& t) {
             auto source =
                 FavoritesPaginationDataSource::create({std::make_shared<halden::FavoritesAPIGateway>(t.network)});
             // Set before the first command, so that both pages are requested in the same order.
             source->sortObject = byDate;
             t.loadTwoPages(source);
         },
         Operation::favorites,
         [byDate](const auto& id) {
             return corvel::FavoritesListParams{.lastFetchedId = id, .sort = byDate}.toJson();
         }},
        {"transactions with a sort",
         [byDate](ListDataSourcesTest& t) {
             auto source =
                 TransactionPaginationDataSource::create({std::make_shared<halden::PaymentsAPIGateway>(t.network)});
             source->sortObject = byDate;
             t.loadTwoPages(source);
         },
         Operation::transactions,
         [byDate](const auto& id) {
             return corvel::TransactionsListParams{.lastFetchedId = id, .sort = byDate}.toJson();
         }},
        {"products of a category",
         [](ListDataSourcesTest& t) {
             auto source =
                 ProductPaginationDataSource::create({std::make_shared<halden::ProductAPIGateway>(t.network)});
             // The category travels as `parentId`, with the type "Product".
             source->categoryId = "c7";
             t.loadTwoPages(source);
         },
         Operation::getProducts,
         [](const auto& id) {
             return corvel::ProductListParams{.type = "Product", .parentId = "c7", .lastFetchedId = id}.toJson();
         }},
        {"products of a search",
         [](ListDataSourcesTest& t) {
             auto source =
                 ProductPaginationDataSource::create({std::make_shared<halden::ProductAPIGateway>(t.network)});
             // With no category set, the expected query has a search name and leaves `parentId`
             // out.
             source->searchName = "brick";
             t.loadTwoPages(source);
         },
         Operation::getProducts,
         [](const auto& id) {
             return corvel::ProductListParams{.type = "Product", .lastFetchedId = id, .searchName = "brick"}.toJson();
         }},
        {"products of a promotion without its id",
         [](ListDataSourcesTest& t) {
             // Even without a promotion id the type stays "ProductsInPromotion"; only the
             // `promotionId` field is left unset.
             t.loadTwoPages(ProductsInPromotionPaginationDataSource::create(
                 {std::make_shared<halden::ProductAPIGateway>(t.network)}));
         },
         Operation::getProducts,
         [](const auto& id) {
             return corvel::ProductListParams{.type = "ProductsInPromotion", .lastFetchedId = id}.toJson();
         }},
        {"products of a promotion",
         [](ListDataSourcesTest& t) {
             auto source = ProductsInPromotionPaginationDataSource::create(
                 {std::make_shared<halden::ProductAPIGateway>(t.network)});
             source->promotionId = "pr1";
             t.loadTwoPages(source);
         },
         Operation::getProducts,
         [](const auto& id) {
             return corvel::ProductListParams{.type = "ProductsInPromotion", .lastFetchedId = id, .promotionId = "pr1"}
                 .toJson();
         }},
        {"requests under a contract",
         [byDate](ListDataSourcesTest& t) {
             auto source = RequestPaginationDataSource::create({std::make_shared<GatewayRequestFetcher>(t.network)});
             source->sortObject = byDate;
             // The contract is sent as a condition on "contractId" whose value is a one-element
             // list holding a reference to "k1".
             source->setContract("k1");
             t.loadTwoPages(source);
         },
         Operation::getRequests,
         [byDate](const auto& id) {
             return corvel::RequestListParams{
                 .lastFetchedId = id,
                 .sort = byDate,
                 .conditions = {ObjectListCondition{.property = "contractId",
                                                    .value = std::vector{corvel::referenceJson("k1", "Contract")},
                                                    .comparisonOperator = "="}}}
                 .toJson();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network = FakeNetwork::create();
        c.load(*this);
        // Stops here if loadTwoPages failed, since the checks below index two calls that may not
        // exist.
        if (HasFatalFailure()) return;
        for (const auto& call : network->calls) EXPECT_EQ(call.operation, c.operation);
        EXPECT_EQ(network->calls[0].body, c.query(std::nullopt));
        // The first page held a1 and a2, so the second request continues after "a2".
        EXPECT_EQ(network->calls[1].body, c.query("a2"));
    }
}

// The condition setContract is expected to add for this id.
ObjectListCondition contract(const std::string& id) {
    return {.property = "contractId",
            .value = std::vector{corvel::referenceJson(id, "Contract")},
            .comparisonOperator = "="};
}

// Conditions are an ordered list, so each case checks positions as well as contents after a series
// of setContract and applyFilter calls.
TEST(RequestConditionsTest, ContractAndFilterConditions) {
    // What the filter's responsible person turns into: an "IN" condition on the account, holding
    // one reference.
    const ObjectListCondition account{.property = "accountId",
                                      .value = std::vector{corvel::referenceJson("u1", "Account")},
                                      .comparisonOperator = "IN"};
    const corvel::RequestFilterModel filter{
        .responsiblePerson = corvel::Applicant{.id = "u1"},
        .statusList = std::vector{corvel::RequestStatus::cancelled, corvel::RequestStatus::created}};
    const ObjectListCondition statuses{
        .property = "status", .value = std::vector<Json>{"cancelled", "created"}, .comparisonOperator = "IN"};
    const ObjectListCondition noStatuses{
        .property = "status", .value = std::vector<Json>{}, .comparisonOperator = "IN"};

    corvel::RequestFilterModel onlyStatuses;
    // Makes the list present but empty, which differs from a filter that has no status list at
    // all.
    onlyStatuses.statusList.emplace();

    struct Case {
        const char* name;
        std::function<void(RequestPaginationDataSource&)> apply;
        std::vector<ObjectListCondition> expected;
    };
    const std::vector<Case> cases = {
        {"no filter after a contract",
         [](auto& s) {
             // Applying no filter must not remove the contract condition set before it.
             s.setContract("k1");
             s.applyFilter(std::nullopt);
         },
         {contract("k1")}},
        {"filter after a contract: contract first",
         [&](auto& s) {
             s.setContract("k1");
             s.applyFilter(filter);
         },
         {contract("k1"), account, statuses}},
        {"contract after a filter: contract last",
         [&](auto& s) {
             // The list goes from k1 to k1, account, statuses. Setting k2 then removes k1 and
             // appends the new condition, giving account, statuses, k2.
             s.setContract("k1");
             s.applyFilter(filter);
             s.setContract("k2");
         },
         {account, statuses, contract("k2")}},
        {"contract twice",
         [](auto& s) {
             s.setContract("k1");
             s.setContract("k2");
         },
         {contract("k2")}},
        {"empty status list still sends the condition", [&](auto& s) { s.applyFilter(onlyStatuses); }, {noStatuses}},
        {"a hand-made contract condition stays until a contract is set",
         [](auto& s) {
             // Written straight into the list and not through setContract, so setContract("k1")
             // leaves it in place and appends its own condition behind it. Compare the case above,
             // where k2 replaces k1.
             s.conditions = {contract("x")};
             s.setContract("k1");
         },
         {contract("x"), contract("k1")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A null fetcher is enough because no case sends a fetch command.
        auto source = RequestPaginationDataSource::create({nullptr});
        c.apply(*source);
        // Guards the indexing in the loop below. The conditions are compared as JSON.
        ASSERT_EQ(source->conditions.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(source->conditions[i].toJson(), c.expected[i].toJson());
    }
}

// Starts from a fully loaded list of a1 to a4 and checks both the remaining products and whether
// anything is published at all.
TEST_F(ListDataSourcesTest, KeepFavoritesDropsProductsNoLongerFavourite) {
    struct Case {
        const char* name;
        std::set<std::string> ids;
        // No value means nothing may be published; an empty vector means one publication of an
        // empty list.
        std::optional<std::vector<std::string>> published;
        bool listIsEmpty;
    };
    // In the second case a2 is missing from the set and is dropped, while "zz" matches no product
    // and has no effect.
    const std::vector<Case> cases = {
        {"every id kept: nothing published", {"a1", "a2", "a3", "a4"}, std::nullopt, false},
        {"one removed", {"a1", "a3", "a4", "zz"}, std::vector<std::string>{"a1", "a3", "a4"}, false},
        {"empty set", {}, std::vector<std::string>{}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network = FakeNetwork::create();
        auto source = FavoritesPaginationDataSource::create({std::make_shared<halden::FavoritesAPIGateway>(network)});
        loadTwoPages(source);
        std::vector<std::vector<std::string>> published;
        bool empty = false;
        // Declared after `published` and `empty`, so the subscriptions end before the locals they
        // capture by reference.
        rx::DisposeBag bag;
        // The relay replays its current value to a new subscriber. Skipping it leaves only what
        // keepFavorites publishes.
        source->bindings.items.asObservable()
            .skip(1)
            .subscribe([&](const auto& items) {
                std::vector<std::string> ids;
                for (const auto& product : *items) ids.push_back(product.id);
                published.push_back(ids);
            })
            .disposed(bag);
        source->bindings.listIsEmpty.asObservable().subscribe([&](bool value) { empty = value; }).disposed(bag);
        source->keepFavorites(c.ids);
        if (c.published) {
            EXPECT_EQ(published, std::vector<std::vector<std::string>>{*c.published});
        } else {
            EXPECT_TRUE(published.empty());
        }
        EXPECT_EQ(empty, c.listIsEmpty);
        // Pruning leaves the paging state alone: the second page was the last one, and it still
        // counts as such.
        EXPECT_FALSE(source->bindings.hasMorePages.value());
    }
}

// Before any load the list is absent, not empty. Pruning must keep that difference and not publish
// an empty list.
TEST_F(ListDataSourcesTest, KeepFavoritesOnAnEmptySourceDoesNothing) {
    auto source = FavoritesPaginationDataSource::create({std::make_shared<halden::FavoritesAPIGateway>(network)});
    source->keepFavorites({});
    EXPECT_FALSE(source->bindings.items.value().has_value());
}

}  // namespace
