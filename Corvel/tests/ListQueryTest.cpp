/*
 * Fixes the JSON that each list request writes and shows how forgivingly the same records read.
 * The writing test is one table: a case builds a record, writes it to text, and the text is parsed
 * again and compared with a literal as a tree, so member order does not count but array order
 * does. The later tests take the condition, sort and page records by themselves, then read many
 * list records from one shared object to show which keys each of them takes. The constants at the
 * top are shared by the table's cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/Account/ContractsListParams.h"
#include "Corvel/API/APIParams/Account/OfficeListParams.h"
#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"
#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListPageQuery.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Corvel/API/APIParams/Request/RequestFilterParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/Common/RecordText.h"

namespace corvel {
namespace {

using Direction = ObjectListSort::SortDirectionType;

// These constants have static storage, so the case lambdas below can name them without capturing
// anything.
const ObjectListSort byPriceAscending{.property = "price", .direction = Direction::asc};
const ObjectListSort byDateDescending{.property = "date", .direction = Direction::desc};
// The values are held as Json, which lets one condition carry texts, numbers or objects, as the
// mixed list in ConditionWritesAbsentMembersAsNull does.
const ObjectListCondition statusIn{
    .property = "status", .value = std::vector<Json>{"created", "completed"}, .comparisonOperator = "IN"};
// Only the value is set. The title, min and max stay absent, so the expected texts that use this
// choice show them as null.
const std::vector<ProductFilterShort> colourChoice{
    {.id = "colour", .values = std::vector<ProductFilterValue>{{.value = "red"}}}};

// The writing of every list query, compared as parsed JSON.
TEST(ListQueryTest, WritingMatchesTheEnvelopeTable) {
    // The record is built inside a function, so building and writing both happen in the loop,
    // under the trace that names the case.
    struct Case {
        const char* name;
        std::function<Json()> write;
        const char* expected;
    };
    // The lists differ in small ways that the cases keep apart. Without a sort, products and
    // requests write an empty array, while favourites and offices leave the key out. Without a
    // last id, transactions and categories write "pageQuery" as null, while the others shown leave
    // it out. Promotions write an empty sort even when one is set, and a missing parent category
    // becomes an id of "" instead of dropping the condition.
    const Case cases[] = {
        {"first page of a category's products, by price",
         [] { return ProductListParams{.type = "Product", .parentId = "c1", .sort = byPriceAscending}.toJson(); },
         R"({"type": "Product", "query": {"sort": [{"property": "price", "direction": "ASC"}],
             "conditions": [{"property": "parentId", "value": [{"id": "c1", "type": "Category"}],
                             "comparisonOperator": "="}]}})"},
        {"next page of a category's products",
         [] {
             // The last id moves out of the query into "pageQuery", beside it. The sort and the
             // conditions stay as they were on the first page, so the two pages differ only in the
             // offset.
             return ProductListParams{
                 .type = "Product", .parentId = "c1", .lastFetchedId = "p20", .sort = byPriceAscending}
                 .toJson();
         },
         R"({"type": "Product", "query": {"sort": [{"property": "price", "direction": "ASC"}],
             "conditions": [{"property": "parentId", "value": [{"id": "c1", "type": "Category"}],
                             "comparisonOperator": "="}]},
             "pageQuery": {"offsetId": {"id": "p20", "type": "Product"}}})"},
        {"products of a promotion",
         [] {
             // The offset keeps the type "Product" although the list type is
             // "ProductsInPromotion", so the offset type is not simply a copy of the record's
             // type.
             return ProductListParams{.type = "ProductsInPromotion", .lastFetchedId = "p1", .promotionId = "pr1"}
                 .toJson();
         },
         R"({"type": "ProductsInPromotion", "query": {"sort": [],
             "conditions": [{"property": "promotionId", "value": [{"id": "pr1", "type": "Promotion"}],
                             "comparisonOperator": "="}]},
             "pageQuery": {"offsetId": {"id": "p1", "type": "Product"}}})"},
        {"search with filters, all three conditions in order",
         [] {
             // The conditions come out as parent, search, promotion, whatever the order of the
             // members here, which has to follow their declaration. The search text is written
             // bare with LIKE, while the two ids are wrapped in objects that carry a type. The
             // empty second filter is not dropped: it is written with null for both of its
             // members.
             return ProductListParams{.type = "Product",
                                      .parentId = "c1",
                                      .filter = std::vector<ProductFilterShort>{{.id = "colour"}, {}},
                                      .promotionId = "pr1",
                                      .searchName = "brick"}
                 .toJson();
         },
         R"({"type": "Product", "query": {"sort": [],
             "conditions": [
                 {"property": "parentId", "value": [{"id": "c1", "type": "Category"}], "comparisonOperator": "="},
                 {"property": "search", "value": ["brick"], "comparisonOperator": "LIKE"},
                 {"property": "promotionId", "value": [{"id": "pr1", "type": "Promotion"}], "comparisonOperator": "="}],
             "filters": [{"id": "colour", "values": null}, {"id": null, "values": null}]}})"},
        {"products with nothing", [] { return ProductListParams{.type = "Product"}.toJson(); },
         R"({"type": "Product", "query": {"sort": [], "conditions": []}})"},
        {"filters write their absent values as null",
         [] { return ProductListParams{.type = "Product", .filter = colourChoice}.toJson(); },
         R"({"type": "Product", "query": {"sort": [], "conditions": [],
             "filters": [{"id": "colour", "values": [{"title": null, "value": "red", "min": null, "max": null}]}]}})"},
        {"favourites without sort", [] { return FavoritesListParams{}.toJson(); },
         R"({"type": "Favorites", "query": {"conditions": []}})"},
        {"favourites with sort and last id",
         [] { return FavoritesListParams{.lastFetchedId = "p9", .sort = byPriceAscending}.toJson(); },
         R"({"type": "Favorites", "query": {"sort": [{"property": "price", "direction": "ASC"}], "conditions": []},
             "pageQuery": {"offsetId": {"id": "p9", "type": "Product"}}})"},
        {"promotions built with a sort still write an empty sort",
         [] { return PromotionListParams{.lastFetchedId = "pr3", .sort = byDateDescending}.toJson(); },
         R"({"type": "Promotion", "query": {"sort": [], "conditions": []},
             "pageQuery": {"offsetId": {"id": "pr3", "type": "Promotion"}}})"},
        {"promotions first page", [] { return PromotionListParams{}.toJson(); },
         R"({"type": "Promotion", "query": {"sort": [], "conditions": []}})"},
        {"transactions without a last id", [] { return TransactionsListParams{}.toJson(); },
         R"({"type": "Transaction", "query": {"sort": [], "conditions": []}, "pageQuery": null})"},
        {"transactions with a last id and sort",
         [] { return TransactionsListParams{.lastFetchedId = "t5", .sort = byDateDescending}.toJson(); },
         R"({"type": "Transaction", "query": {"sort": [{"property": "date", "direction": "DESC"}], "conditions": []},
             "pageQuery": {"offsetId": {"id": "t5", "type": "Transaction"}}})"},
        {"requests without sort", [] { return RequestListParams{.conditions = {statusIn}}.toJson(); },
         R"({"type": "Request", "query": {"sort": [],
             "conditions": [{"property": "status", "value": ["created", "completed"], "comparisonOperator": "IN"}]}})"},
        {"requests next page",
         [] { return RequestListParams{.lastFetchedId = "r7", .sort = byDateDescending}.toJson(); },
         R"({"type": "Request", "query": {"sort": [{"property": "date", "direction": "DESC"}], "conditions": []},
             "pageQuery": {"offsetId": {"id": "r7", "type": "Request"}}})"},
        {"offices without sort", [] { return OfficeListParams{}.toJson(); },
         R"({"type": "Office", "query": {"conditions": []}})"},
        {"offices with a last id page by the request offset type",
         [] { return OfficeListParams{.lastFetchedId = "o2", .sort = byDateDescending}.toJson(); },
         R"({"type": "Office", "query": {"sort": [{"property": "date", "direction": "DESC"}], "conditions": []},
             "pageQuery": {"offsetId": {"id": "o2", "type": "Request"}}})"},
        {"saved filter sets", [] { return UserFilterListParams{.categoryId = "c4"}.toJson(); },
         R"({"type": "UserFilter", "query": {"sort": [], "filters": [],
             "conditions": [{"property": "categoryId", "value": [{"id": "c4", "type": "Category"}],
                             "comparisonOperator": "="}]}})"},
        {"saved filter sets next page",
         [] { return UserFilterListParams{.categoryId = "c4", .lastFetchedId = "f1"}.toJson(); },
         R"({"type": "UserFilter", "query": {"sort": [], "filters": [],
             "conditions": [{"property": "categoryId", "value": [{"id": "c4", "type": "Category"}],
                             "comparisonOperator": "="}]},
             "pageQuery": {"offsetId": {"id": "f1", "type": "UserFilter"}}})"},
        {"top categories", [] { return CategoriesListParams{}.toJson(); },
         R"({"type": "Category", "query": {"sort": [],
             "conditions": [{"property": "parentId", "value": [{"id": "", "type": "Category"}],
                             "comparisonOperator": "="}]}, "pageQuery": null})"},
        {"sub-categories with a choice",
         [] { return CategoriesListParams{.parentId = "c1", .filter = std::vector<ProductFilterShort>{}}.toJson(); },
         R"({"type": "Category", "query": {"sort": [], "filters": [],
             "conditions": [{"property": "parentId", "value": [{"id": "c1", "type": "Category"}],
                             "comparisonOperator": "="}]}, "pageQuery": null})"},
        {"filters without a parent", [] { return FilterProductParams{}.toJson(); },
         R"({"type": "Filter", "query": {"sort": [],
             "conditions": [{"property": "parentId", "value": [{"id": "", "type": "Category"}],
                             "comparisonOperator": "="}]}})"},
        {"filters of a category with a choice",
         [] { return FilterProductParams{.parentId = "c1", .filter = colourChoice}.toJson(); },
         R"({"type": "Filter", "query": {"sort": [],
             "conditions": [{"property": "parentId", "value": [{"id": "c1", "type": "Category"}],
                             "comparisonOperator": "="}],
             "filters": [{"id": "colour", "values": [{"title": null, "value": "red", "min": null, "max": null}]}]}})"},
        {"applicants without conditions", [] { return RequestFilterParams{}.toJson(); },
         R"({"type": "Account", "query": {"sort": []}})"},
        {"applicants with a condition",
         [] { return RequestFilterParams{.conditions = std::vector<ObjectListCondition>{statusIn}}.toJson(); },
         R"({"type": "Account", "query": {"sort": [],
             "conditions": [{"property": "status", "value": ["created", "completed"], "comparisonOperator": "IN"}]}})"},
        {"contracts", [] { return ContractsListParams{}.toJson(); }, R"({"type": "Contract"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing parsed text instead of the tree that toJson returns also checks that the
        // writer's output is valid JSON, and the text serves as the message when a case fails.
        const std::string text = jsonText(c.write());
        EXPECT_EQ(parseJson(text), parseJson(c.expected)) << text;
    }
}

TEST(ListQueryTest, ConditionWritesAbsentMembersAsNull) {
    // The list mixes a number and an object, and both must come through reading and writing
    // unchanged. The missing operator does not make the read fail.
    const auto condition = ObjectListCondition::fromJson(*parseJson(R"({"property": "p", "value": [1, {"a": "b"}]})"));
    ASSERT_TRUE(condition.ok());
    EXPECT_EQ(parseJson(toJsonText(*condition)),
              parseJson(R"({"property": "p", "value": [1, {"a": "b"}], "comparisonOperator": null})"));
}

TEST(ListQueryTest, SortReadsOnlyExactDirections) {
    // An empty direction means that the whole sort must fail to read. That covers "asc" in lower
    // case, a null direction, and a missing property even though its direction is good.
    struct Case {
        const char* json;
        std::optional<Direction> direction;
    };
    const Case cases[] = {
        {R"({"property": "date", "direction": "ASC"})", Direction::asc},
        {R"({"property": "date", "direction": "DESC"})", Direction::desc},
        {R"({"property": "date", "direction": "asc"})", std::nullopt},
        {R"({"property": "date", "direction": null})", std::nullopt},
        {R"({"direction": "ASC"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto sort = ObjectListSort::fromJson(*parseJson(c.json));
        ASSERT_EQ(sort.ok(), c.direction.has_value());
        // A case that is expected to fail has no sort to look into, so the direction is compared
        // only after a successful read.
        if (sort) {
            EXPECT_EQ(sort->direction, *c.direction);
        }
    }
    EXPECT_EQ(enumFromString<Direction>("DESC"), Direction::desc);
    // The lookup is sensitive to case, which is why "asc" fails in the table above.
    EXPECT_FALSE(enumFromString<Direction>("Desc"));
    EXPECT_EQ(toString(Direction::asc), "ASC");
}

TEST(ListQueryTest, PageQueryAndOffsetReadAndWrite) {
    const auto page = ObjectListPageQuery::fromJson(*parseJson(R"({"offsetId": {"id": "x"}})"));
    ASSERT_TRUE(page.ok());
    EXPECT_EQ(page->offsetId->id, "x");
    // An offset without a type is accepted and the type stays absent.
    EXPECT_FALSE(page->offsetId->type);
    // The absent type is left out here, unlike the absent operator of a condition, which is
    // written as null.
    EXPECT_EQ(parseJson(toJsonText(*page)), parseJson(R"({"offsetId": {"id": "x"}})"));
    // An offset of the wrong kind is dropped without failing the page: the number 3 gives a page
    // that has no offset.
    EXPECT_FALSE(ObjectListPageQuery::fromJson(*parseJson(R"({"offsetId": 3})"))->offsetId);
}

TEST(ListQueryTest, ReadingsNeverFailAndTakeOnlyTheirKeys) {
    // One object carries the keys of several lists at once, so an assertion that a member is empty
    // shows that the record ignores the key, not that the key was missing.
    const Json json = *parseJson(R"({"type": "Product", "parentId": "c1", "lastFetchedId": "p1", "searchName": "s",
        "promotionId": "pr", "categoryId": "c9", "filters": [{"id": "f"}], "sort": {"property": "date",
        "direction": "DESC"}, "conditions": [{"property": "a"}]})");

    const auto products = ProductListParams::fromJson(json);
    ASSERT_TRUE(products.ok());
    // The input says "Product", yet the type stays empty: it is not read from the JSON, so a
    // caller that needs one has to set it after reading.
    EXPECT_EQ(products->type, "");
    EXPECT_EQ(products->parentId, "c1");
    EXPECT_EQ(products->lastFetchedId, "p1");
    // The member is called filter but is read from the key "filters".
    EXPECT_EQ(products->filter, (std::vector<ProductFilterShort>{{.id = "f"}}));
    // The sort, the search text and the promotion id are all present in the input and still not
    // taken.
    EXPECT_FALSE(products->sort);
    EXPECT_FALSE(products->searchName);
    EXPECT_FALSE(products->promotionId);

    EXPECT_EQ(FavoritesListParams::fromJson(json)->lastFetchedId, "p1");
    EXPECT_FALSE(FavoritesListParams::fromJson(json)->sort);
    EXPECT_EQ(PromotionListParams::fromJson(json)->lastFetchedId, "p1");
    // The input holds one condition, but it is not carried over, neither here nor for offices.
    EXPECT_TRUE(RequestListParams::fromJson(json)->conditions.empty());
    EXPECT_TRUE(OfficeListParams::fromJson(json)->conditions.empty());

    const auto transactions = TransactionsListParams::fromJson(json);
    // Transactions do take the sort, unlike the product and favourites lists above.
    EXPECT_EQ(transactions->sort->direction, Direction::desc);
    // A direction in lower case makes the sort itself fail, and the record then reads without it
    // instead of failing too.
    EXPECT_FALSE(
        TransactionsListParams::fromJson(*parseJson(R"({"sort": {"property": "date", "direction": "desc"}})"))->sort);

    // The input has "c9", but the category id is not read, while the last id on the next line is.
    EXPECT_EQ(UserFilterListParams::fromJson(json)->categoryId, "");
    EXPECT_EQ(UserFilterListParams::fromJson(json)->lastFetchedId, "p1");
    // Categories take the filters from the shared object. FilterProductParams, two lines below,
    // takes only the parent id and leaves its filter absent.
    EXPECT_EQ(CategoriesListParams::fromJson(json)->filter->size(), 1u);
    EXPECT_EQ(FilterProductParams::fromJson(json)->parentId, "c1");
    EXPECT_FALSE(FilterProductParams::fromJson(json)->filter);
    // The optional is set but holds an empty list, although the input has a condition. The
    // assertion must come first, because the next line dereferences it.
    ASSERT_TRUE(RequestFilterParams::fromJson(json)->conditions);
    EXPECT_TRUE(RequestFilterParams::fromJson(json)->conditions->empty());

    // Values of the wrong kind, and even a root that is an array or null, count as absent. In the
    // first text, 5 is no id, and the single bad element 1 discards the filter list as a whole.
    for (const char* text : {R"({"parentId": 5, "lastFetchedId": [], "filters": [1]})", "[]", "null"}) {
        SCOPED_TRACE(text);
        const auto lenient = ProductListParams::fromJson(*parseJson(text));
        ASSERT_TRUE(lenient.ok());
        EXPECT_FALSE(lenient->parentId);
        EXPECT_FALSE(lenient->filter);
    }
}

}  // namespace
}  // namespace corvel
