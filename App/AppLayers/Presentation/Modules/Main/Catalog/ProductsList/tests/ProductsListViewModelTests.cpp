/*
 * Drives the product list's view model against prepared network answers and checks what its
 * bindings, module outputs and data sources then hold. Each test sets its answers before it calls
 * `open()`, which resolves the dependencies, builds the view model and starts recording its
 * errors, start-page activity and outputs in the fixture. A category, a search text or a promotion
 * then starts the first load, and the answer arrives once `driver` has advanced by the network's
 * delay. Checks made before that step therefore see the loading state, and checks after it see the
 * loaded list.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using catalog_answers::page;
using catalog_answers::products;
using halden::Operation;
using namespace std::chrono_literals;

class ProductsListViewModelTest : public AppContainerTest {
protected:
    ProductsListViewModelTest() {
        // Just one of the four sort names has a text here, so the other three come out as their
        // keys. The plural entry holds three forms split by semicolons: 21 takes the first and 12
        // the last.
        LocalizationService::shared()->replaceStrings({{"search_productsFoundCount_title", "По запросу «%@» найдено"},
                                                       {"search_productsFoundCount_pluralItem", "товар;товара;товаров"},
                                                       {"sort_sortList_title_asc", "По названию А-Я"}});
    }
    // The service is shared, so the strings set above would otherwise outlive the fixture and
    // reach later tests.
    ~ProductsListViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Keeps the dependencies in the fixture so that a test can read what the view model set on its
    // data sources. A second call replaces them but goes on adding to the same records, so
    // `outputs` and the others gather entries from each view model opened in a test.
    std::shared_ptr<ProductsListViewModel> open(std::optional<std::vector<corvel::ProductFilterShort>> filter = std::nullopt,
                                                std::optional<corvel::Promotion> promotion = std::nullopt) {
        dependencies = ProductsListConfigurator::resolveDependencies();
        auto viewModel = ProductsListViewModel::create(
            dependencies, ProductsListViewModel::ModuleInput::make(std::move(filter), std::move(promotion)));
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        // Subscribed before a category or search text is fed, so the spinner's changes for the
        // first page of such a list are all recorded.
        viewModel->bindings().startPageActivity.asObservable()
            .subscribe([this](bool active) { startActivity.push_back(active); })
            .disposed(bag);
        const auto& output = viewModel->moduleOutput();
        // Outputs are flattened to text so that one vector also keeps their order. A search
        // without a text is recorded as "search -".
        output.search.asObservable()
            .subscribe([this](const std::optional<std::string>& text) { outputs.push_back("search " + text.value_or("-")); })
            .disposed(bag);
        output.filter.asObservable()
            .subscribe([this](const auto& choice) {
                // The category's id and the number of filters, so one filter in category c1 reads
                // "filter c1/1".
                outputs.push_back("filter " + choice.first.id + "/" + std::to_string(choice.second.size()));
            })
            .disposed(bag);
        return viewModel;
    }
    // No list and an empty list both give an empty vector, so this can't tell a cleared list from
    // a loaded one without products.
    static std::vector<std::string> shownIds(const ProductsListViewModel& viewModel) {
        std::vector<std::string> ids;
        for (const auto& cell : viewModel.bindings().products.value().value_or(ProductTiles::CellModels{}))
            ids.push_back(cell->identity());
        return ids;
    }
    // Reads the category and search data source, not the promotion's. The tests dereference the
    // result without a check, so a sort must have been set by then.
    std::optional<corvel::ObjectListSort> sentSort() const { return dependencies.productDataSource->sortObject; }

    ProductsListViewModel::Dependencies dependencies;
    std::vector<std::string> errors;
    std::vector<bool> startActivity;
    std::vector<std::string> outputs;
    // Declared last and so destroyed first: the subscriptions write into the vectors above through
    // `this` and must end before those go.
    rx::DisposeBag bag;
};

// Three pages of two, two and one products are queued, and just the third is marked as the last.
TEST_F(ProductsListViewModelTest, ACategoryListOffersFourSortsAndPagesToItsEnd) {
    network->answers.push_back(page(products(0, 2), false));
    network->answers.push_back(page(products(2, 2), false));
    network->answers.push_back(page(products(4, 1), true));
    const auto viewModel = open();
    EXPECT_EQ(viewModel->bindings().sortTypes.value(),
              (std::vector<std::string>{"По названию А-Я", "sort_sortList_title_desc", "sort_sortList_price_asc",
                                        "sort_sortList_price_desc"}));
    viewModel->moduleInput().category.accept(category("c1", "Смеси", false));
    EXPECT_EQ(viewModel->bindings().categoryTitle.value(), "Смеси");
    EXPECT_EQ(dependencies.productDataSource->categoryId, "c1");
    EXPECT_EQ(sentSort()->property, "title");
    EXPECT_EQ(sentSort()->direction, corvel::ObjectListSort::SortDirectionType::asc);

    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    EXPECT_EQ(network->calls.size(), 1u) << "no next page while the first loads";
    driver.advance(network->delay);
    // Each round asks twice, but the second request meets a load in progress and is dropped.
    // Rounds one and two bring pages two and three; the remaining two come after the last page and
    // send nothing, so the calls stay at three.
    for (int i = 0; i < 4; ++i) {
        viewModel->commands().fetchNextPage.accept(rx::Unit{});
        viewModel->commands().fetchNextPage.accept(rx::Unit{});
        driver.advance(network->delay);
    }
    EXPECT_EQ(network->callsOf(Operation::getProducts).size(), 3u) << "the last page ends the paging";
    EXPECT_EQ(shownIds(*viewModel), (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
    // A single true for three loaded pages: the start-page spinner belongs to the first page, and
    // the later ones leave it alone.
    EXPECT_EQ(startActivity, (std::vector<bool>{false, true, false}));
}

TEST_F(ProductsListViewModelTest, AChosenSortClearsReloadsAndIsWrittenBack) {
    // Set by operation, this one answer serves each load of the test, whereas entries pushed into
    // `answers` are used up in order, one per call.
    network->answer(Operation::getProducts, page(products(0, 3), true));
    const auto viewModel = open();
    viewModel->moduleInput().category.accept(category("c1", "Смеси", false));
    driver.advance(network->delay);
    ASSERT_EQ(shownIds(*viewModel).size(), 3u);

    // Index 3 is the last of the four sorts, price descending. It must differ from the initial
    // title sort for the new request to show the change.
    viewModel->commands().selectedSortIndex.accept(3);
    EXPECT_TRUE(shownIds(*viewModel).empty()) << "cleared at once";
    EXPECT_EQ(sentSort()->property, "price");
    EXPECT_EQ(sentSort()->direction, corvel::ObjectListSort::SortDirectionType::desc);
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 3) << "the drop-down shows the list's real sort";
    driver.advance(network->delay);
    EXPECT_EQ(shownIds(*viewModel).size(), 3u);

    // The valid indices are 0 to 3, so 4 and -1 lie just outside either end. Both are ignored: the
    // selection stays at 3 and the calls stay at two, the first load and the re-sorted one.
    viewModel->commands().selectedSortIndex.accept(4);
    viewModel->commands().selectedSortIndex.accept(-1);
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 3);
    EXPECT_EQ(network->callsOf(Operation::getProducts).size(), 2u);

    // A reload of a list already shown shows no start-page spinner.
    startActivity.clear();
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    driver.advance(network->delay);
    // The closing false is still sent although no true came before it.
    EXPECT_EQ(startActivity, (std::vector<bool>{false}));
}

// The failure sits between two good pages. It must neither drop the two products shown nor move
// the paging on, so that the next request asks again and appends p2 and p3.
TEST_F(ProductsListViewModelTest, AFailedPageKeepsTheListAndARetryLoadsIt) {
    network->answers.push_back(page(products(0, 2), false));
    network->answers.push_back(halden::NetworkServiceError::message("Сервер недоступен", 503));
    network->answers.push_back(page(products(2, 2), true));
    const auto viewModel = open();
    viewModel->moduleInput().category.accept(category("c1", "Смеси", false));
    driver.advance(network->delay);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    EXPECT_EQ(shownIds(*viewModel), (std::vector<std::string>{"p0", "p1"}));
    // The flag has to fall after a failure as well, or the list would go on showing that more is
    // loading.
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(shownIds(*viewModel), (std::vector<std::string>{"p0", "p1", "p2", "p3"}));
}

TEST_F(ProductsListViewModelTest, AFilteredListMarksTheFilterAndSendsIt) {
    network->answer(Operation::getProducts, page(products(0, 1), true));
    // One default-made filter is enough: the test looks at the count and at equality, not at what
    // the filter says.
    const std::vector<corvel::ProductFilterShort> filter(1);
    const auto viewModel = open(filter);
    EXPECT_TRUE(viewModel->bindings().isSelectedFilter.value());
    // The filter output carries a category, so without one the command has nothing to send and is
    // dropped.
    viewModel->commands().changeFilter.accept(rx::Unit{});
    EXPECT_TRUE(outputs.empty()) << "no category yet";
    viewModel->moduleInput().category.accept(category("c1", "Смеси", false));
    EXPECT_EQ(dependencies.productDataSource->filters, filter);
    viewModel->commands().changeFilter.accept(rx::Unit{});
    viewModel->commands().search.accept(rx::Unit{});
    // A category list has no search text, hence the dash.
    EXPECT_EQ(outputs, (std::vector<std::string>{"filter c1/1", "search -"}));

    // A filter that is present but empty counts as no filter, so the mark stays off.
    EXPECT_FALSE(open(std::vector<corvel::ProductFilterShort>{})->bindings().isSelectedFilter.value());
}

TEST_F(ProductsListViewModelTest, APromotionListLoadsAtOnceUnsorted) {
    network->answer(Operation::getProducts, page(products(0, 2), true));
    // The promotion goes in with `open()`, and no category is fed afterwards: the load starts by
    // itself.
    const auto viewModel = open(std::nullopt, catalog_answers::promotion("pr1", "Весенняя распродажа"));
    EXPECT_EQ(viewModel->bindings().categoryTitle.value(), "Весенняя распродажа");
    EXPECT_TRUE(viewModel->bindings().isPromotionProducts.value());
    EXPECT_TRUE(viewModel->bindings().sortTypes.value().empty());
    // A promotion has its own data source, though its request is counted under the same
    // `getProducts` operation.
    EXPECT_EQ(dependencies.promotionProductDS->promotionId, "pr1");
    driver.advance(network->delay);
    EXPECT_EQ(shownIds(*viewModel).size(), 2u);
    // With no sorts on offer even index 0 is out of range, so the list isn't loaded again and the
    // count stays at one.
    viewModel->commands().selectedSortIndex.accept(0);
    EXPECT_EQ(network->callsOf(Operation::getProducts).size(), 1u);
}

// The search text itself contains the template's placeholder, which must come through unchanged in
// the title instead of being filled in again. The counts cover the Russian plural forms: 21 takes
// the singular, while 12 takes the form for many.
TEST_F(ProductsListViewModelTest, SearchTitlesAndAnEmptySearch) {
    struct Case {
        const char* name;
        std::int64_t found;
        std::string title;
        bool empty;
    };
    const Case cases[] = {
        {"nothing found", 0, "", true},
        {"twenty-one", 21, "По запросу «кл%@ей» найдено 21 товар", false},
        {"twelve", 12, "По запросу «кл%@ей» найдено 12 товаров", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The page carries two products at most while the total is passed separately. For 21
        // found, min(21, 2) gives two cells, so a title saying 21 can only come from the total.
        network->answer(Operation::getProducts, page(products(0, int(std::min<std::int64_t>(c.found, 2))), true, c.found));
        const auto viewModel = open();
        viewModel->moduleInput().searchString.accept(std::string("кл%@ей"));
        EXPECT_TRUE(viewModel->bindings().isHiddenFilter.value());
        // Still false while loading, even in the case that finds nothing: the empty state waits
        // for the answer.
        EXPECT_EQ(viewModel->bindings().isEmptySearch.value(), false);
        EXPECT_EQ(viewModel->bindings().nameProductSearch.value(), "кл%@ей");
        EXPECT_EQ(dependencies.productDataSource->searchName, "кл%@ей");
        driver.advance(network->delay);
        EXPECT_EQ(viewModel->bindings().searchTitle.value(), c.title);
        EXPECT_EQ(viewModel->bindings().isEmptySearch.value(), c.empty);
        viewModel->commands().search.accept(rx::Unit{});
        // The records aren't cleared between cases, so only the newest entry belongs to this one.
        EXPECT_EQ(outputs.back(), "search кл%@ей");
    }
}

// The first search would show p0 to p2 and the second p10. Seeing p10 alone proves that the
// earlier answer neither replaced the newer list nor was added to it.
TEST_F(ProductsListViewModelTest, ANewSearchTextCancelsTheOneStillLoading) {
    network->answers.push_back(page(products(0, 3), true, 3));
    network->answers.push_back(page(products(10, 1), true, 1));
    const auto viewModel = open();
    viewModel->moduleInput().searchString.accept(std::string("клей"));
    driver.advance(50ms);
    viewModel->moduleInput().searchString.accept(std::string("грунт"));
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 0);
    driver.advance(network->delay);
    EXPECT_EQ(shownIds(*viewModel), std::vector<std::string>{"p10"});
    EXPECT_EQ(dependencies.productDataSource->searchName, "грунт");
}

TEST_F(ProductsListViewModelTest, ReleasedWithItsScreen) {
    network->answer(Operation::getProducts, page(products(0, 1), true));
    auto viewModel = open();
    viewModel->moduleInput().category.accept(category("c1", "Смеси", false));
    std::weak_ptr<ProductsListViewModel> weak = viewModel;
    // Let go with its first load still under way. The check waits until the delay has passed, so a
    // request may hold the view model until its answer but no longer.
    viewModel.reset();
    driver.advance(network->delay);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
