/*
 * Tests what a signed-in customer browses and saves: start-up settings, the category tree, product
 * lists, filters, promotions, favourites, requests, transactions, account data and offices. The
 * tests run against the demo store's data, so fixed numbers such as 45 products or 12 offices
 * change with that data. Long lists are read page by page, each page asking for what follows the
 * last id of the one before, and the collected list is then checked for order and completeness.
 */
#include <functional>
#include <set>

#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"
#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"
#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"
#include "Corvel/API/APIParams/Request/RequestListParams.h"
#include "Corvel/Setting/GetGlobalSettingsParams.h"
#include "server/testing/StoreServerTest.h"

namespace loopback::testing {
namespace {

using corvel::ObjectListSort;
using Direction = corvel::ObjectListSort::SortDirectionType;

// Signs in before each test, so that the client already holds a token when it asks for the
// account's data. The helper below gathers a product list the way the app scrolls through it.
class StoreCatalogueTest : public StoreServerTest {
protected:
    void SetUp() override { signInAs(client); }

    // Every product of a list, page after page.
    std::vector<corvel::ProductShort> allPages(corvel::ProductListParams params, std::int64_t* count = nullptr) {
        // Asks for the pages in turn until the server marks one as the last or sends an empty one.
        // The parameters are taken by value because each page changes the id to continue from.
        std::vector<corvel::ProductShort> products;
        // The bound stops the test from running forever should the server never report a last
        // page.
        for (int page = 0; page < 100; ++page) {
            const auto answer = await(client.products.getProducts(params));
            products.insert(products.end(), answer.items.begin(), answer.items.end());
            // The total is overwritten by each page, so the caller gets the one from the last page
            // read. A missing total shows as -1, which no real count can equal.
            if (count) *count = answer.productsCount.value_or(-1);
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return products;
    }
};

TEST_F(StoreCatalogueTest, TheStartUpDataComesFromTheStore) {
    EXPECT_EQ(await(client.country.getCountry()).countryCode, "RU");
    // A sync date of 0 stands for a client that holds no settings yet, so the full set must come.
    // Below, the date from this answer is sent back and the answer must then be empty.
    const auto settings = await(client.settings.getGlobalSetting({.lastSyncDate = 0, .appVersion = "1.0", .device = {}}));
    ASSERT_TRUE(settings);
    for (const char* key : {"launch_retry_title", "auth_login_buttonLogin", "error_noInternetConnection", "common_ok"}) {
        EXPECT_TRUE(settings->uiMessages.contains(key)) << key;
    }
    EXPECT_EQ(settings->fileFragmentSize, 1'000'000);
    EXPECT_TRUE(settings->infoPartition1 && settings->infoPartition2);
    EXPECT_EQ(settings->availableRegions.size(), 4u);
    // Settings the client holds are not sent again.
    EXPECT_FALSE(await(client.settings.getGlobalSetting({.lastSyncDate = settings->lastSyncDate, .appVersion = "1.0", .device = {}})));
    // The id of the text comes from the settings just received, so this also shows that the two
    // answers fit together.
    EXPECT_FALSE(await(client.settings.pdaText(settings->pdaId)).pdaText.empty());
    const auto contacts = await(client.settings.getContacts());
    // Stops the test on a wrong count, as the next line reads the first contact.
    ASSERT_EQ(contacts.size(), 4u);
    EXPECT_TRUE(contacts[0].offices[0].lat && contacts[0].offices[0].lon);
    const auto accountSettings = await(client.account.accountSettings(0));
    EXPECT_EQ(accountSettings.accountId, demoAccountId);
}

TEST_F(StoreCatalogueTest, TheCategoryTreeHasThreeLevelsAndLeavesWithoutChildren) {
    const auto tops = await(client.categories.categories(std::optional<std::string>()));
    ASSERT_FALSE(tops.empty());
    EXPECT_TRUE(tops[0].hasChilds);
    // The categories call has two forms: list parameters give an answer with items, while a bare
    // optional id, as used for the tops, gives the plain list.
    const auto middle = await(client.categories.categories(corvel::CategoriesListParams{.parentId = tops[0].id}));
    ASSERT_GE(middle.items.size(), 2u);
    // Groups under one parent may differ in depth: the first one has sub-categories, the last one
    // holds products itself.
    EXPECT_TRUE(middle.items.front().hasChilds);
    EXPECT_FALSE(middle.items.back().hasChilds);
    const auto leaves = await(client.categories.categories(std::optional<std::string>(middle.items.front().id)));
    ASSERT_FALSE(leaves.empty());
    EXPECT_FALSE(leaves[0].hasChilds);
    EXPECT_TRUE(leaves[0].image);
    // An unknown parent is told apart from a leaf: 404 here, not an empty list.
    EXPECT_EQ(statusOf(client.categories.categories(std::optional<std::string>("cat-none"))), 404);
}

TEST_F(StoreCatalogueTest, PagingALongListReachesItsEndInEverySortOrder) {
    struct Case {
        std::optional<ObjectListSort> sort;
    };
    // The first case has no sort and covers catalogue order. "promontion" is the key as the server
    // spells it, so it has to be written the same way here.
    const std::vector<Case> cases{
        {std::nullopt},
        {ObjectListSort{.property = "title", .direction = Direction::asc}},
        {ObjectListSort{.property = "title", .direction = Direction::desc}},
        {ObjectListSort{.property = "price", .direction = Direction::asc}},
        {ObjectListSort{.property = "price", .direction = Direction::desc}},
        {ObjectListSort{.property = "promontion", .direction = Direction::desc}},
    };
    for (const auto& [sort] : cases) {
        SCOPED_TRACE(sort ? sort->property + corvel::jsonText(sort->toJson()) : "catalogue order");
        std::int64_t count = 0;
        const auto products =
            allPages({.type = "Product", .parentId = std::string(longCategoryId), .sort = sort}, &count);
        // Size, reported total and distinct ids must all be 45. A product skipped between two
        // pages would make the list shorter, and one sent twice would make the set of ids smaller
        // than the list.
        EXPECT_EQ(products.size(), 45u);
        EXPECT_EQ(count, 45);
        std::set<std::string> ids;
        for (const auto& product : products) ids.insert(product.id);
        EXPECT_EQ(ids.size(), products.size());
        if (!sort) continue;
        for (std::size_t i = 1; i < products.size(); ++i) {
            const auto& a = products[i - 1];
            const auto& b = products[i];
            if (sort->property == "title") {
                // Equal neighbours are allowed, since titles and prices may repeat.
                EXPECT_TRUE(sort->direction == Direction::asc ? a.title <= b.title : a.title >= b.title);
            } else if (sort->property == "price" && a.price && b.price) {
                EXPECT_TRUE(sort->direction == Direction::asc ? *a.price <= *b.price : *a.price >= *b.price);
            } else if (sort->property == "price") {
                // Reached when at least one of the two prices is missing. A priced product before
                // an unpriced one passes, and so do two unpriced ones; an unpriced product before
                // a priced one fails in either direction.
                EXPECT_TRUE(a.price || !b.price) << "products without a price come last";
            } else {
                // Only a descending case uses this key, so promotional products come first: true
                // may be followed by false, but false not by true.
                EXPECT_TRUE(a.promotional.value_or(false) >= b.promotional.value_or(false));
            }
        }
    }
    // An id that is not in the list has no place to continue from, and is refused instead of
    // starting again from the first page.
    EXPECT_EQ(statusOf(client.products.getProducts(
                  {.type = "Product", .parentId = std::string(longCategoryId), .lastFetchedId = "prod-none"})),
              404);
}

TEST_F(StoreCatalogueTest, AFilterConditionAndASearchNarrowTheList) {
    const auto filters = await(client.filters.getFilters({.parentId = std::string(longCategoryId)}));
    const auto brand = std::find_if(filters.filters.begin(), filters.filters.end(), [](const auto& f) { return f.id == "brand"; });
    ASSERT_NE(brand, filters.filters.end());
    // Taken from the offered values, so at least one product of the category should have it.
    const std::string chosen = *brand->values->front().value;
    const std::vector<corvel::ProductFilterShort> choice{{.id = "brand", .values = std::vector<corvel::ProductFilterValue>{{.value = chosen}}}};
    std::int64_t count = 0;
    const auto narrowed = allPages({.type = "Product", .parentId = std::string(longCategoryId), .filter = choice}, &count);
    ASSERT_FALSE(narrowed.empty());
    // Fewer than the category's 45 products, which shows that the condition took some away.
    EXPECT_LT(narrowed.size(), 45u);
    for (const auto& product : narrowed) {
        // List items do not carry the brand, so it is checked among the properties of the full
        // product card.
        const auto full = await(client.products.getProductInfo(product.id));
        EXPECT_NE(std::find_if(full.properties->begin(), full.properties->end(),
                               [&](const auto& p) { return p.title == "Бренд" && p.value == chosen; }),
                  full.properties->end());
    }
    // Cuts eight bytes, not eight letters: for a Cyrillic title in UTF-8 that makes four letters.
    // The search has no parent category, so it covers the whole catalogue.
    const auto found = allPages({.type = "Product", .searchName = narrowed.front().title.substr(0, 8)});
    EXPECT_FALSE(found.empty());
    EXPECT_TRUE(allPages({.type = "Product", .searchName = "несуществующий товар"}).empty());
}

// A filter counts as unavailable when the other choices leave it no products. Its own choice is
// left out, or a customer who picked too narrow a range could not open that filter again to widen
// it.
TEST_F(StoreCatalogueTest, AFilterIsJudgedAvailableWithoutItsOwnChoiceSoAChoiceThatLeavesNothingCanBeWidened) {
    const std::string category(longCategoryId);
    const auto offered = await(client.filters.getFilters({.parentId = category})).filters;
    const auto price = std::find_if(offered.begin(), offered.end(), [](const auto& f) { return f.id == "price"; });
    ASSERT_NE(price, offered.end());
    ASSERT_TRUE(price->max);
    const auto choice = [](std::string id, corvel::ProductFilterValue value) {
        return corvel::ProductFilterShort{.id = std::move(id), .values = std::vector<corvel::ProductFilterValue>{value}};
    };
    // With a highest price of 50000, for example, the range is 51000 to 52000, so no product can
    // fall in it.
    const auto aboveEveryPrice = choice("price", {.min = *price->max + 1000, .max = *price->max + 2000});
    const auto noSuchBrand = choice("brand", {.value = "Нет такого бренда"});
    // The ids of the offered filters without those named: the set expected to be unavailable when
    // only the named ones can still be changed.
    const auto allBut = [&](std::set<std::string> kept) {
        std::set<std::string> ids;
        for (const auto& filter : offered) {
            if (!kept.contains(filter.id)) ids.insert(filter.id);
        }
        return ids;
    };
    struct Case {
        const char* name;
        std::vector<corvel::ProductFilterShort> chosen;
        std::set<std::string> unavailable;
    };
    // With the price choice alone, price is judged as if nothing were chosen and stays available,
    // while the others see no products. With both choices, price is judged under the impossible
    // brand and brand under the impossible price, so neither is left and the whole set is
    // unavailable.
    const std::vector<Case> cases{
        {"no choice", {}, {}},
        {"a price range above every price", {aboveEveryPrice}, allBut({"price"})},
        {"a brand none of the products has", {noSuchBrand}, allBut({"brand"})},
        {"both, each leaving nothing without the other", {aboveEveryPrice, noSuchBrand}, allBut({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = await(client.filters.getFilters({.parentId = category, .filter = c.chosen}));
        // Collected as a set, so the order in which the server names the filters does not matter.
        std::set<std::string> unavailable;
        // An answer without the field counts as naming no unavailable filter.
        for (const auto& filter : answer.unavailableFilters.value_or(std::vector<corvel::ProductFilter>{})) {
            unavailable.insert(filter.id);
        }
        EXPECT_EQ(unavailable, c.unavailable);
    }
}

TEST_F(StoreCatalogueTest, AProductCardCarriesItsUnitsPropertiesAndSuggestions) {
    const auto first = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)}));
    // The id comes from the list, so the card is checked for the very product a customer would
    // tap.
    const auto product = await(client.products.getProductInfo(first.items[0].id));
    EXPECT_EQ(product.id, first.items[0].id);
    ASSERT_TRUE(product.measureUnit);
    EXPECT_FALSE(product.properties->empty());
    EXPECT_FALSE(product.images->empty());
    EXPECT_FALSE(product.suggestions->empty());
    EXPECT_EQ(statusOf(client.products.getProductInfo("prod-none")), 404);
}

TEST_F(StoreCatalogueTest, PromotionsListTheirProducts) {
    const auto promotions = await(client.promotions.promotions({}));
    ASSERT_FALSE(promotions.items.empty());
    EXPECT_TRUE(promotions.isLastPage);
    for (const auto& promotion : promotions.items) {
        // This list type chooses products by promotion and not by category, so it is given a
        // promotion id and no parent.
        for (const auto& product : allPages({.type = "ProductsInPromotion", .promotionId = promotion.id})) {
            EXPECT_TRUE(product.promotional.value_or(false));
        }
    }
}

TEST_F(StoreCatalogueTest, FavouritesAreAddedListedAndRemoved) {
    const auto before = await(client.favorites.favoritesProductsIds()).productIds;
    const auto products = await(client.products.getProducts({.type = "Product", .parentId = std::string(longCategoryId)}));
    // The newest favourite is passed over, as adding it again would not lengthen the list.
    const std::string id = products.items[0].id == before.front() ? products.items[1].id : products.items[0].id;
    await(client.favorites.addToFavorites(id));
    // Added twice on purpose: the list must grow by one only, and the second call must not fail.
    await(client.favorites.addToFavorites(id));
    auto ids = await(client.favorites.favoritesProductsIds()).productIds;
    EXPECT_EQ(ids.size(), before.size() + 1);
    // The latest addition comes first, both in the list of ids here and in the list of products
    // below.
    EXPECT_EQ(ids.front(), id);
    EXPECT_EQ(await(client.favorites.favorites({})).items.front().id, id);
    await(client.favorites.removeFromFavorites(id));
    // Compares the whole list, so removing one favourite must also leave the order of the others
    // as it was.
    EXPECT_EQ(await(client.favorites.favoritesProductsIds()).productIds, before);
    EXPECT_EQ(statusOf(client.favorites.addToFavorites("prod-none")), 404);
}

// A listed item's value under the sort key: a title, or a number that may be missing (those come last either way).
struct SortValue {
    // The title for products; for requests and transactions the id, which is not compared.
    std::string text;
    // The price of a product, or the date of a request or transaction.
    std::optional<double> number;
};

// Each list is wrapped in a function that takes a sort and gives back the values of all its pages,
// so one loop at the end can check products, favourites, requests and transactions by the same
// rule.
TEST_F(StoreCatalogueTest, EveryListFollowsTheSortTheAppAsksForInBothDirections) {
    // Each route pages through its whole list as the app asks for it, filters included.
    const auto products = [&](std::optional<std::vector<corvel::ProductFilterShort>> filter) {
        // The filter is captured by value because the returned function is called long after this
        // one has ended.
        return [this, filter](const ObjectListSort& sort) {
            std::vector<SortValue> values;
            for (const auto& product :
                 allPages({.type = "Product", .parentId = std::string(longCategoryId), .sort = sort, .filter = filter})) {
                values.push_back({product.title, product.price ? std::optional<double>(double(*product.price)) : std::nullopt});
            }
            return values;
        };
    };
    const auto favourites = [&](const ObjectListSort& sort) {
        std::vector<SortValue> values;
        corvel::FavoritesListParams params{.sort = sort};
        // As in allPages, the bound only keeps a list that never ends from hanging the test.
        for (int page = 0; page < 20; ++page) {
            const auto answer = await(client.favorites.favorites(params));
            for (const auto& product : answer.items) {
                values.push_back({product.title, product.price ? std::optional<double>(double(*product.price)) : std::nullopt});
            }
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return values;
    };
    // The conditions stay the same on every page, while only the id to continue from changes. They
    // are copied into the returned function, which outlives this call.
    const auto requests = [&](std::vector<corvel::ObjectListCondition> conditions) {
        return [this, conditions](const ObjectListSort& sort) {
            std::vector<SortValue> values;
            corvel::RequestListParams params{.sort = sort, .conditions = conditions};
            for (int page = 0; page < 20; ++page) {
                const auto answer = await(client.requests.getRequests(params));
                for (const auto& request : answer.items) values.push_back({request.id, request.date});
                if (answer.isLastPage || answer.items.empty()) break;
                params.lastFetchedId = answer.items.back().id;
            }
            return values;
        };
    };
    // Transactions are sorted by date only, so their ids are carried along without being checked.
    const auto transactions = [&](const ObjectListSort& sort) {
        std::vector<SortValue> values;
        corvel::TransactionsListParams params{.sort = sort};
        for (int page = 0; page < 20; ++page) {
            const auto answer = await(client.payments.transactions(params));
            for (const auto& transaction : answer.items) values.push_back({transaction.id, transaction.date});
            if (answer.isLastPage || answer.items.empty()) break;
            params.lastFetchedId = answer.items.back().id;
        }
        return values;
    };
    const auto filters = await(client.filters.getFilters({.parentId = std::string(longCategoryId)}));
    const auto brand = std::find_if(filters.filters.begin(), filters.filters.end(), [](const auto& f) { return f.id == "brand"; });
    // Stops here if no brand filter is offered, as its first value is read next.
    ASSERT_NE(brand, filters.filters.end());
    const std::vector<corvel::ProductFilterShort> oneBrand{
        {.id = "brand", .values = std::vector<corvel::ProductFilterValue>{{.value = *brand->values->front().value}}}};
    // "IN" takes a list: a request matches when its status is one of the two.
    const std::vector<corvel::ObjectListCondition> processing{
        {.property = "status", .value = std::vector<corvel::Json>{"processing", "completed"}, .comparisonOperator = "IN"}};

    struct Case {
        std::string name;
        std::string property;
        // Gives the differently typed lambdas above one type, so that they can stand in the same
        // table.
        std::function<std::vector<SortValue>(const ObjectListSort&)> list;
    };
    // The filtered cases show that a condition and a sort work together across pages. The two
    // contract cases differ only in the id, where an empty one asks for requests without a
    // contract.
    const std::vector<Case> cases{
        {"products by title", "title", products(std::nullopt)},
        {"products by price", "price", products(std::nullopt)},
        {"products of one brand by price", "price", products(oneBrand)},
        {"favourites by title", "title", favourites},
        {"favourites by price", "price", favourites},
        {"requests by date", "date", requests({})},
        {"requests in work or done by date", "date", requests(processing)},
        {"requests under a contract by date", "date", requests({corvel::referenceCondition("contractId", "contract-demo-1", "Contract")})},
        {"requests under no contract by date", "date", requests({corvel::referenceCondition("contractId", "", "Contract")})},
        {"transactions by date", "date", transactions},
    };
    for (const auto& c : cases) {
        for (const auto direction : {Direction::asc, Direction::desc}) {
            SCOPED_TRACE(c.name + (direction == Direction::asc ? ", ascending" : ", descending"));
            const auto values = c.list({.property = c.property, .direction = direction});
            std::set<std::string> distinct;
            // Counts how many different values there are to sort by. Items without a number are
            // counted together as one value, -1.
            for (const auto& value : values) distinct.insert(c.property == "title" ? value.text : std::to_string(value.number.value_or(-1)));
            // With all values equal both directions would pass whatever the server did, so the
            // data must hold at least three different ones.
            ASSERT_GE(distinct.size(), 3u) << "too few to tell an order";
            for (std::size_t i = 1; i < values.size(); ++i) {
                const auto& a = values[i - 1];
                const auto& b = values[i];
                if (c.property == "title") {
                    EXPECT_TRUE(direction == Direction::asc ? a.text <= b.text : a.text >= b.text) << a.text << " | " << b.text;
                } else if (a.number && b.number) {
                    EXPECT_TRUE(direction == Direction::asc ? *a.number <= *b.number : *a.number >= *b.number)
                        << *a.number << " | " << *b.number;
                } else {
                    // One of the two has no number: it must be the later one, or both must lack
                    // it, whichever direction was asked for.
                    EXPECT_TRUE(a.number || !b.number) << "items without the value come last";
                }
            }
        }
    }
}

TEST_F(StoreCatalogueTest, SavedFilterSetsAreCreatedRenamedUpdatedAndDeleted) {
    const std::string category(longCategoryId);
    // Asks the server anew on each call, so each check sees what was really stored.
    const auto list = [&] { return await(client.filters.userFilters({.categoryId = category})).items; };
    const auto before = list().size();
    const std::vector<corvel::ProductFilterShort> values{
        {.id = "color", .values = std::vector<corvel::ProductFilterValue>{{.value = "серый"}}}};
    await(client.filters.createUserFilter({.categoryId = category, .name = "Серые", .values = values}));
    // A name may be used once within a category: the second set with the same name is refused with
    // 409.
    EXPECT_EQ(statusOf(client.filters.createUserFilter({.categoryId = category, .name = "Серые", .values = values})), 409);
    // The old name finds the set, and the same call gives it a new name and empties its values.
    await(client.filters.updateUserFilter({.name = "Серые", .categoryId = category, .newName = "Серые блоки", .values = {}}));
    const auto saved = list();
    // The refused duplicate must not have been stored, so there is exactly one set more than
    // before. The assertion also guards the reads of the last one below.
    ASSERT_EQ(saved.size(), before + 1);
    EXPECT_EQ(saved.back().name, "Серые блоки");
    EXPECT_TRUE(saved.back().values.empty());
    await(client.filters.deleteUserFilter({.name = "Серые блоки", .categoryId = category}));
    EXPECT_EQ(list().size(), before);
    // The set was deleted two lines above, so its name is no longer found.
    EXPECT_EQ(statusOf(client.filters.deleteUserFilter({.name = "Серые блоки", .categoryId = category})), 404);
    // The name is new and the category exists, so the 400 comes from the filter id, which the
    // store does not know.
    EXPECT_EQ(statusOf(client.filters.createUserFilter(
                  {.categoryId = category, .name = "Чужой", .values = {{.id = "unknown", .values = std::nullopt}}})),
              400);
}

TEST_F(StoreCatalogueTest, AccountDataIsSavedAndTheOfficesAndContractsAreListed) {
    // An empty last name is accepted, unlike the empty first name refused below.
    await(client.account.saveAccountData({.firstName = "Пётр", .lastName = "", .patronymic = "Ильич", .regionId = "reg-kzn"}));
    const auto account = await(client.account.getAccountData("RU"));
    EXPECT_EQ(account.firstName, "Пётр");
    EXPECT_EQ(account.patronymic, "Ильич");
    EXPECT_EQ(account.region->id, "reg-kzn");
    // The names are fine here, so the 404 is for the region alone.
    EXPECT_EQ(statusOf(client.account.saveAccountData({.firstName = "Пётр", .lastName = "", .patronymic = "", .regionId = "reg-none"})), 404);
    EXPECT_EQ(statusOf(client.account.saveAccountData({.firstName = "", .lastName = "", .patronymic = ""})), 400);

    const auto offices = await(client.account.getOffices({}));
    EXPECT_EQ(offices.items.size(), 12u);
    EXPECT_TRUE(offices.isLastPage);
    // Index 6 is the seventh of 12 offices, so the 12 - 7 = 5 after it are left.
    const auto rest = await(client.account.getOffices({.lastFetchedId = offices.items[6].id}));
    EXPECT_EQ(rest.items.size(), 5u);
    EXPECT_EQ(await(client.account.getContracts()).items.size(), 2u);
}

TEST_F(StoreCatalogueTest, SubcategoriesWithAFilterKeepOnlyThoseHoldingAMatchingProduct) {
    const std::vector<corvel::ProductFilterShort> onlyPromotions{
        {.id = "promotional", .values = std::vector<corvel::ProductFilterValue>{{.value = "true"}}}};
    // The same parent without the filter, to compare the filtered list with.
    const auto all = await(client.categories.categories(corvel::CategoriesListParams{.parentId = "cat-1"})).items;
    const auto answer = await(client.categories.categories(corvel::CategoriesListParams{.parentId = "cat-1", .filter = onlyPromotions}));
    const auto& some = answer.items;
    // Not strictly fewer, since each sub-category may happen to hold a promotional product.
    EXPECT_LE(some.size(), all.size());
    // Adds up the matching products of each listed sub-category. The sum can equal the parent's
    // total only if none of them lies in two of the sub-categories or directly in the parent.
    std::int64_t matching = 0;
    for (const auto& category : some) {
        const auto products = allPages({.type = "Product", .parentId = category.id, .filter = onlyPromotions});
        // A sub-category that stayed in the filtered list must have something to show once it is
        // opened with the same filter.
        EXPECT_FALSE(products.empty()) << category.id;
        matching += std::int64_t(products.size());
    }
    EXPECT_EQ(answer.productsCount, matching) << "the count of every matching product below the parent";

    // A category without sub-categories answers no category, and the count of its own matching products.
    const auto leaf = await(client.categories.categories(
        corvel::CategoriesListParams{.parentId = std::string(longCategoryId), .filter = onlyPromotions}));
    EXPECT_TRUE(leaf.items.empty());
    EXPECT_EQ(leaf.productsCount,
              std::int64_t(allPages({.type = "Product", .parentId = std::string(longCategoryId), .filter = onlyPromotions}).size()));
}

}  // namespace
}  // namespace loopback::testing
