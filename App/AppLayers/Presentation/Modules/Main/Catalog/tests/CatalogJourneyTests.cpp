/*
 * Plays catalogue journeys through simulated touches on real screens, then checks the outcome in
 * the view models and in the cart held by the loopback server. The fixture stands in for the
 * catalogue's coordinator: a chosen category comes out of one module's output, is fed into a newly
 * configured module's input, and that module's screen is pushed. Steps are separated by polling
 * waits, because answers arrive through the main loop and a tap is meant for a screen that has
 * finished loading. The paging test leaves the window out and drives the list's view model alone,
 * once for each of the four sort orders.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesView.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer against the loopback back end: the category tree walked from the root, a product list
// sorted and paged, quantities changed from the tiles and found in the server's cart.
class CatalogJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    CatalogJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    // Each poll moves the driver on by 50 ms and lays the window out before asking, so the
    // condition sees the screen as it stands after that step. The result tells whether the
    // condition was met; callers wrap it in ASSERT_TRUE so that a failed wait ends the step.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Two signs of loading are checked: the application-wide block on touches and an activity view
    // over the screen. Just the direct subviews are searched, so an activity view nested deeper
    // would not count.
    static bool interactive(const uikit::UIView& view) {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        for (const auto& subview : view.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        return true;
    }
    // What the catalogue flow does with a level's choices, for this journey: the next level or the list.
    void follow(const SubCategoriesModuleProtocol::ModuleOutput& output) {
        // openLevel calls follow again for the screen it creates, so the chain grows one level per
        // selection and ends when a category comes out as `products` instead of `category`. The
        // subscriptions capture `this` and live in `bag`.
        output.category.asObservable().subscribe([this](const corvel::ProductCategory& c) { openLevel(c); }).disposed(bag);
        output.products.asObservable().subscribe([this](const corvel::ProductCategory& c) { openList(c); }).disposed(bag);
    }
    void openLevel(const corvel::ProductCategory& category) {
        const auto level = SubCategoriesConfigurator::configure();
        // The category goes in and the outputs are subscribed before the push, so the level knows
        // what to show and a selection on it already has a listener.
        level.module->moduleInput().category.accept(category);
        follow(level.module->moduleOutput());
        navigation->pushViewController(level.controller, true);
    }
    void openList(const corvel::ProductCategory& category) {
        // Kept in a member, not a local, since tile() and setQuantity() work on it. Until this
        // runs list.controller is empty, which is what the first test's wait relies on.
        list = ProductsListConfigurator::configure();
        list.module->moduleInput().category.accept(category);
        navigation->pushViewController(list.controller, true);
    }
    // Null while another kind of screen is on top, such as the catalogue root or a product list,
    // so a polling condition can use it as its first test.
    std::shared_ptr<SubCategoriesView> topLevel() const {
        const auto controller = std::dynamic_pointer_cast<SubCategoriesViewController>(navigation->topViewController());
        return controller ? controller->customView() : nullptr;
    }
    // The row comes from the view model of the screen on top, not from visible cells. That screen
    // must be a sub-category level, as the cast is not checked here; callers ask topLevel() first.
    // Categories not yet loaded and an id not among them both give nullopt.
    std::optional<int> rowOf(const std::shared_ptr<SubCategoriesView>& view, const std::string& id) const {
        const auto controller = std::dynamic_pointer_cast<SubCategoriesViewController>(navigation->topViewController());
        const auto& rows = controller->viewModel()->bindings().categories.value();
        if (!rows) return std::nullopt;
        for (std::size_t i = 0; i < rows->size(); ++i)
            if ((*rows)[i].model.id == id) return int(i);
        (void)view;
        return std::nullopt;
    }
    // Null when the list has no cell for the index or the cell's first subview is not a product
    // tile. Callers that dereference the result need the tile to be on screen.
    std::shared_ptr<ProductsItemView> tile(int index) const {
        const auto cell = list.controller->customView()->cvGoodsItems()->cellForItem({0, index});
        return cell ? std::dynamic_pointer_cast<ProductsItemView>(cell->contentView()->subviews().front()) : nullptr;
    }
    // Asks the server itself, past the app's own cart state. A failed request gives an empty map
    // and no test failure here, so it shows up later as a missing line.
    std::map<std::string, corvel::Decimal> serverCart() {
        std::map<std::string, corvel::Decimal> lines;
        const auto cart = await(resolve<halden::CartAPIGateway>()->getCart());
        if (cart)
            for (const auto& item : cart->items) lines[item.product.id] = item.quantity;
        return lines;
    }
    // The first tap puts the product in the cart and brings up the tile's counter; a tap on the
    // counter opens the input where the amount is typed. An ASSERT that fails here returns from
    // this method alone, and the calling test goes on.
    void setQuantity(int index, const std::string& typed) {
        const auto& listView = list.controller->customView();
        driver.tap(tile(index)->btnCart());
        // The tile is looked up again in each poll, so a cell replaced while the cart updates is
        // not held on to.
        ASSERT_TRUE(until([&] { return !tile(index)->counter()->isHidden() && interactive(*listView); }));
        driver.tap(tile(index)->counter()->btnAction());
        ASSERT_TRUE(until([&] { return list.controller->countInput() != nullptr; }));
        const auto input = list.controller->countInput();
        // Clears an amount of up to five characters already in the field; anything longer would
        // leave digits in front of the typed text.
        driver.deleteBackward(5);
        driver.type(typed);
        driver.tap(input->tfInput()->btnOk());
        // Waiting for the input to close and loading to end lets the next call start on a list
        // that takes taps.
        ASSERT_TRUE(until([&] { return !list.controller->countInput() && interactive(*listView); }));
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> list;
    // Declared last and so destroyed first: the subscriptions end while the list, stack and window
    // their callbacks use still exist.
    rx::DisposeBag bag;
};

TEST_F(CatalogJourneyTest, FromTheRootToAThirdLevelListSortedByPriceAndTwoDecimalQuantitiesInTheCart) {
    signIn();
    const auto root = CatalogConfigurator::configure();
    root.module->moduleOutput().category.asObservable()
        .subscribe([this](const corvel::ProductCategory& c) { openLevel(c); })
        .disposed(bag);
    navigation->setViewControllers({root.controller}, false);
    const auto rootView = root.controller->customView();
    const auto rootModel = std::dynamic_pointer_cast<CatalogViewModel>(root.module);
    // Both the model and the collection view must be filled, since the index found in the model is
    // used below to select an item in the view.
    ASSERT_TRUE(until([&] { return !rootModel->categories().empty() && rootView->cvItems()->numberOfItems(0) > 0; }));
    const auto& tops = rootModel->categories();
    const auto top = std::find_if(tops.begin(), tops.end(), [](const auto& c) { return c.id == "cat-1"; });
    ASSERT_NE(top, tops.end());
    driver.select(rootView->cvItems(), {0, int(top - tops.begin())});

    // Right after a selection the old level is still on top. It has no row with the next id, so
    // the wait cannot end early: "cat-1-1" opens a further level, and "cat-1-1-1" there opens the
    // list.
    for (const std::string id : {"cat-1-1", "cat-1-1-1"}) {
        ASSERT_TRUE(until([&] { return topLevel() && rowOf(topLevel(), id) && interactive(*topLevel()); })) << id;
        driver.select(topLevel()->tvItems(), {0, *rowOf(topLevel(), id)});
    }
    ASSERT_TRUE(until([&] { return list.controller && navigation->topViewController() == list.controller; }));
    const auto listView = list.controller->customView();
    const auto viewModel = std::dynamic_pointer_cast<ProductsListViewModel>(list.module);
    ASSERT_TRUE(until([&] { return viewModel->tiles()->products().size() == 20 && interactive(*listView); }));

    // Price, lowest first, through the drop-down.
    driver.tap(listView->sortTypeView());
    // Row 2 is the price order from the lowest, the same index that the paging test checks with
    // ascending prices.
    driver.spin(*listView->sortTypeView()->pvPicker(), 2);
    driver.tap(*listView->sortTypeView()->toolBar()->items().at(2));
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 2);
    // Twenty tiles were already there in the previous order, so the count alone would not show
    // that the new page has come; the wait also asks that loading is over.
    ASSERT_TRUE(until([&] { return viewModel->tiles()->products().size() == 20 && interactive(*listView); }));
    const auto& sorted = viewModel->tiles()->products();
    // The flag in front puts products without a price last: a price of 100 gives (false, 100) and
    // no price gives (true, 0), which would come first if the numbers alone were compared.
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return std::pair(!a.price, a.price.value_or(0)) < std::pair(!b.price, b.price.value_or(0));
    }));

    const auto before = serverCart();
    // The ids are copied because `sorted` refers to the view model's own list, which may change
    // while quantities are set.
    const std::string first = sorted[0].id;
    const std::string second = sorted[1].id;
    setQuantity(0, "2.5");
    setQuantity(1, "0.75");
    // Waits for the app's cart to hold two more lines than the server had before, which presumes
    // that neither product was in the cart at the start. The server is asked again only after
    // that.
    ASSERT_TRUE(until([&] {
        const auto& cart = resolve<CartService>()->cartRelay.value();
        return cart && cart->items.size() >= before.size() + 2;
    }));
    const auto after = serverCart();
    EXPECT_EQ(after.at(first), *corvel::Decimal::parse("2.5"));
    EXPECT_EQ(after.at(second), *corvel::Decimal::parse("0.75"));
    EXPECT_EQ(tile(0)->model()->count, *corvel::Decimal::parse("2.5"));
    EXPECT_EQ(tile(1)->model()->count, *corvel::Decimal::parse("0.75"));
}

TEST_F(CatalogJourneyTest, ALongListPagesToItsEndInEachSortOrder) {
    signIn();
    for (int sort = 0; sort < 4; ++sort) {
        SCOPED_TRACE(sort);
        // A new module for each order, so that paging starts from the first page and no products
        // of the previous order remain.
        const auto module = ProductsListConfigurator::configure();
        const auto viewModel = std::dynamic_pointer_cast<ProductsListViewModel>(module.module);
        module.module->moduleInput().category.accept(
            corvel::ProductCategory{.id = std::string(loopback::longCategoryId), .title = "", .image = std::nullopt});
        viewModel->commands().selectedSortIndex.accept(sort);
        const auto& products = viewModel->tiles()->products();
        // The sizes awaited are 20, 40 and min(45, 60) = 45. The next page is asked for after the
        // third as well, past the end of the list.
        for (int page = 1; page <= 3; ++page) {
            ASSERT_TRUE(platform::runMainLoopUntil([&] { return products.size() == std::min<std::size_t>(45, page * 20); }));
            viewModel->commands().fetchNextPage.accept(rx::Unit{});
        }
        // The set drops repeats, so 45 ids among 45 products mean that no product was delivered on
        // two pages.
        std::set<std::string> ids;
        for (const auto& product : products) ids.insert(product.id);
        EXPECT_EQ(ids.size(), 45u) << "every product once";
        // Products without a price come last in both price orders.
        const auto key = [sort](const corvel::ProductShort& p) {
            const std::int64_t price = p.price.value_or(0);
            // Each order fills just the fields it sorts by and leaves the rest equal. For order 3,
            // prices 300 and 100 become -300 and -100, so the dearer comes first, while a product
            // without a price carries a 1 in front and goes last.
            return std::tuple(sort < 2 ? 0 : int(!p.price), sort == 0 ? p.title : sort == 1 ? "" : "",
                              sort == 2 ? price : sort == 3 ? -price : 0);
        };
        const bool titleDescending = sort == 1;
        EXPECT_TRUE(std::is_sorted(products.begin(), products.end(), [&](const auto& a, const auto& b) {
            // A title cannot be negated the way a price can, so the descending title order has its
            // own comparison. It is strict, which lets equal titles stand next to each other.
            if (titleDescending) return a.title > b.title;
            return key(a) < key(b);
        }));
    }
}

}  // namespace
