/*
 * Plays one customer's path through real screens, services and gateways against the loopback store
 * server. The constructor signs in and loads the shared services, and each later step builds on
 * what the previous one left there and on the server. Because answers come through the main loop
 * while app timers follow the driver, waiting is done by polling with until(), which moves both.
 * Results are checked twice where it matters: in the app's relays or views, and by asking the
 * server directly. Product lists and promotions are built by their configurators and pushed by
 * hand, while the favourites tab runs under its own coordinator.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/CategoriesAPIGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using corvel::Decimal;
using corvel::ProductShort;
using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer on the loopback back end: marks three favourites in a catalogue list, sorts the favourites by
// price, changes a quantity, removes one, then opens a promotion from the catalogue and puts its product into the
// cart. The test stands in for the main flow and the catalogue's coordinator, which are built elsewhere.
class FavoritesJourneyTest : public LoopbackAppTest {
protected:
    // Runs once, before the first fixture is constructed, so the render backend is up when the
    // window is created.
    static void SetUpTestSuite() { render::Backend::start(); }

    FavoritesJourneyTest() {
        catalogTab->setNavigationBarHidden(true, false);
        favoritesTab->setNavigationBarHidden(true, false);
        tabs->setViewControllers({catalogTab, favoritesTab}, false);
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        // The tokens are stored first, as the favourites and cart requests below are made for the
        // signed-in customer.
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
        // What the launch screen loads for a signed-in customer.
        await(resolve<GlobalSettingsService>()->fetchGlobalSettings());
        // Fills the relay that the journey counts against; a heart tap is later recognised by this
        // set growing by one.
        await(resolve<FavoritesService>()->fetchFavoritesProductsIds());
        await(resolve<CartService>()->getCart());
    }
    // Each poll moves app time by 50 ms and lays the window out before testing the condition, so a
    // condition may read cells and labels. The result is false if it never came true in the time
    // allowed, and callers have to check it.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Taps as a customer can: once the activity overlay of the last change has gone and touches are taken again.
    void tap(const std::shared_ptr<uikit::UIView>& view) {
        // Time passes before the check, so an overlay that is about to appear or to go has done
        // so. A tap sent while interaction is ignored would be lost.
        driver.advance(500ms);
        ASSERT_TRUE(until([] { return !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
        driver.tap(view);
    }
    // A category that holds products, found by walking down the tree.
    corvel::ProductCategory leafCategory() {
        // With no parent the gateway gives the top level. The walk then takes the first child at
        // each level until one has no children: if the first root has some, its id becomes the
        // parent for the next request. An empty answer throws, as there would be nothing to
        // follow.
        std::optional<std::string> parent;
        for (;;) {
            const auto children = await(resolve<halden::CategoriesAPIGateway>()->categories(parent));
            if (children.empty()) throw std::runtime_error("no categories");
            if (!children.front().hasChilds) return children.front();
            parent = children.front().id;
        }
    }
    // Returns the tiles of cells that exist at the moment. Items out of view have no cell and are
    // skipped, so the result can be shorter than the item count. Its indexes match item numbers
    // only while the grid stands at its top.
    static std::vector<std::shared_ptr<ProductsItemView>> tilesOf(const std::shared_ptr<uikit::UICollectionView>& grid) {
        std::vector<std::shared_ptr<ProductsItemView>> tiles;
        for (int item = 0; item < grid->numberOfItems(0); ++item) {
            grid->layoutIfNeeded();
            if (const auto cell = std::dynamic_pointer_cast<ProductsItemCell::Cell>(grid->cellForItem({0, item})))
                tiles.push_back(cell->cargoView());
        }
        return tiles;
    }
    // A set, so comparing it with the service's ids ignores the order the server lists them in.
    std::set<std::string> serverFavorites() {
        const auto answer = await(resolve<halden::FavoritesAPIGateway>()->favoritesProductsIds());
        return {answer.productIds.begin(), answer.productIds.end()};
    }
    // Gives no value both when there is no cart and when the product isn't in it.
    std::optional<Decimal> serverCartQuantity(const std::string& productId) {
        const auto cart = await(resolve<halden::CartAPIGateway>()->getCart());
        if (!cart) return std::nullopt;
        for (const auto& item : cart->items)
            if (item.product.id == productId) return item.quantity;
        return std::nullopt;
    }

    // The window's size decides how many tiles have cells, and so what tilesOf() can return.
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UITabBarController> tabs = uikit::UITabBarController::create();
    std::shared_ptr<uikit::UINavigationController> catalogTab = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UINavigationController> favoritesTab = uikit::UINavigationController::create();
    rx::DisposeBag bag;
};

TEST_F(FavoritesJourneyTest, ThreeFavouritesAreSortedByPriceCountedAndOneRemovedThenAPromotionsProductIsBought) {
    // The catalogue: three products of a category that are not favourites yet get the heart, each on the list
    // opened afresh.
    const auto category = leafCategory();
    // Titles are kept because the tile's model is read for them here; the favourites list is
    // searched by title later.
    std::vector<std::string> marked;
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto products = ProductsListConfigurator::configure();
        catalogTab->setViewControllers({products.controller}, false);
        // The category is sent once the controller is on the stack; the wait below covers the
        // loading it starts.
        products.module->moduleInput().category.accept(category);
        const auto catalogGrid = products.controller->customView()->cvGoodsItems();
        // Four tiles leave a choice on the last round: the two products marked before may fill two
        // places, and others are still there to pick from.
        ASSERT_TRUE(until([&] { return tilesOf(catalogGrid).size() >= 4; }));
        for (const auto& tile : tilesOf(catalogGrid)) {
            // Tapping the heart of a favourite would remove it, so those tiles are passed over.
            if (tile->model()->isInFavorite) continue;
            // Counted before the tap, so the wait that follows sees the growth this tap caused.
            const auto favoritesBefore = resolve<FavoritesService>()->favoritesProductsIdsRelay.value().size();
            tap(tile->btnFavorite());
            ASSERT_TRUE(until([&] {
                return resolve<FavoritesService>()->favoritesProductsIdsRelay.value().size() == favoritesBefore + 1;
            }));
            marked.push_back(tile->model()->title);
            // One product per opened list; the next round builds a new list and must show the
            // earlier mark to skip it.
            break;
        }
    }
    ASSERT_EQ(marked.size(), 3u);
    // Later counts are measured against this set and not against three, because the customer may
    // have had favourites already.
    const auto afterMarking = resolve<FavoritesService>()->favoritesProductsIdsRelay.value();
    EXPECT_EQ(serverFavorites(), afterMarking);

    // The favourites tab shows them, sorted by price.
    const auto coordinator = FavoriteCoordinator::create(favoritesTab);
    coordinator->start();
    // The favourites controller is second in the tab bar, hence index 1.
    tabs->setSelectedIndex(1);
    const auto list = std::dynamic_pointer_cast<FavoritesListViewController>(favoritesTab->topViewController());
    ASSERT_TRUE(list);
    const auto listView = list->customView();
    const auto grid = listView->cvGoodsItems();
    const auto shownFavourites = [&] { return std::size_t(grid->numberOfItems(0)); };
    ASSERT_TRUE(until([&] { return shownFavourites() == afterMarking.size(); }));
    // A search for the number and a space, allowed to match at position 0 only, tests how the text
    // begins. The space keeps a count of 3 from matching "30 ".
    EXPECT_EQ(listView->lblProductsCount()->text().value_or("").rfind(std::to_string(afterMarking.size()) + " ", 0), 0u);
    EXPECT_TRUE(until([&] { return favoritesTab->tabBarItem().badgeValue == std::to_string(afterMarking.size()); }));
    // The list holds every marked product, shown or further down.
    std::vector<std::string> listedTitles;
    // Read from the view model's cells and not from the grid, which holds views only for what is
    // on screen.
    for (const auto& cell : list->viewModel()->bindings().products.value().value())
        listedTitles.push_back(dynamic_cast<const ProductsItemCell&>(*cell).model().model.title);
    for (const auto& title : marked)
        EXPECT_NE(std::find(listedTitles.begin(), listedTitles.end(), title), listedTitles.end()) << title;

    tap(listView->sortTypeView());
    // Row 2 is price ascending, the order requested from the server below and named by the title
    // check.
    driver.spin(*listView->sortTypeView()->pvPicker(), 2);
    driver.tap(*listView->sortTypeView()->toolBar()->items().at(2));
    // The count alone could be met by the tiles from before the sort, so the first page's activity
    // must have ended too.
    ASSERT_TRUE(until([&] { return shownFavourites() == afterMarking.size() && !list->viewModel()->bindings().startPageActivity.value(); }));
    const auto& sortedTiles = list->viewModel()->bindings().products.value().value();
    std::vector<std::string> sortedIds;
    // The ids are copied out because the list changes further on, and the later steps still need
    // the sorted positions.
    for (const auto& cell : sortedTiles) sortedIds.push_back(dynamic_cast<const ProductsItemCell&>(*cell).model().id);
    std::vector<std::string> byPrice;
    // Asks the server for the same order with no offset and compares ids one by one, so both a
    // wrong order and a missing product fail.
    for (const auto& product : await(resolve<halden::FavoritesAPIGateway>()->favorites(
                                         {.lastFetchedId = std::nullopt,
                                          .sort = corvel::ObjectListSort{
                                              .property = "price",
                                              .direction = corvel::ObjectListSort::SortDirectionType::asc}}))
                                   .items)
        byPrice.push_back(product.id);
    EXPECT_EQ(sortedIds, byPrice) << "the server's order by price, cheapest first";
    EXPECT_EQ(listView->sortTypeView()->lblTitle()->text(), "Сначала дешёвые");

    // A quantity changed on the first tile reaches the server's cart for that product.
    auto first = tilesOf(grid).front();
    const std::string firstId = sortedIds.front();
    const Decimal startCount = first->model()->count;
    // A tile with nothing in the cart is raised by its cart button, one with a quantity by the
    // counter's plus button.
    if (startCount == Decimal(0))
        tap(first->btnCart());
    else
        tap(first->counter()->btnIncrement());
    ASSERT_TRUE(until([&] {
        const auto inCart = resolve<CartService>()->cartRelay.value();
        if (!inCart) return false;
        // Any quantity other than the starting one ends the wait, so the size of a step isn't
        // assumed. The relay may still be without a cart, which just means waiting on.
        for (const auto& item : inCart->items)
            if (item.product.id == firstId && !(item.quantity == startCount)) return true;
        return false;
    }));
    // A request of its own, so the value comes from the server and not from the app's copy of the
    // cart.
    const auto quantity = serverCartQuantity(firstId);
    ASSERT_TRUE(quantity);
    EXPECT_FALSE(*quantity == startCount);

    // The heart of the second tile removes it from the list and the server's favourites.
    const std::string removedId = sortedIds.at(1);
    tap(tilesOf(grid).at(1)->btnFavorite());
    ASSERT_TRUE(until([&] { return shownFavourites() == afterMarking.size() - 1; }));
    EXPECT_FALSE(serverFavorites().contains(removedId));
    // With four favourites before, the badge has to go from "4" to "3".
    EXPECT_TRUE(until([&] { return favoritesTab->tabBarItem().badgeValue == std::to_string(afterMarking.size() - 1); }));

    // A promotion opened from the catalogue leads to its products; one goes into the cart.
    tabs->setSelectedIndex(0);
    auto promotions = PromotionListConfigurator::configure();
    // Stays empty until the module reports a choice, so it also tells whether the tap on the row
    // got through.
    std::optional<corvel::Promotion> chosen;
    promotions.module->moduleOutput().promotion.asObservable().subscribe([&](const corvel::Promotion& p) { chosen = p; }).disposed(bag);
    catalogTab->pushViewController(promotions.controller, false);
    const auto promotionTable = promotions.controller->customView()->tvPromotionList();
    ASSERT_TRUE(until([&] { return promotionTable->numberOfRows(0) > 0; }));
    driver.select(promotionTable, {0, 0});
    // Checked without waiting: selecting the row must report the promotion within the same call.
    ASSERT_TRUE(chosen);
    auto card = PromotionConfigurator::configure(*chosen);
    std::optional<corvel::Promotion> forProducts;
    card.module->moduleOutput().showCatalog.asObservable().subscribe([&](const corvel::Promotion& p) { forProducts = p; }).disposed(bag);
    catalogTab->pushViewController(card.controller, false);
    // The card's button is tapped only after the card has become the top screen.
    ASSERT_TRUE(until([&] { return catalogTab->topViewController() == card.controller; }));
    tap(card.controller->customView()->btnCatalog());
    ASSERT_TRUE(forProducts);

    // Here the list is configured with a promotion and no category, and it loads without the
    // category input used above.
    auto promotionProducts = ProductsListConfigurator::configure(std::nullopt, *forProducts);
    catalogTab->pushViewController(promotionProducts.controller, false);
    const auto promotionGrid = promotionProducts.controller->customView()->cvGoodsItems();
    ASSERT_TRUE(until([&] { return !tilesOf(promotionGrid).empty(); }));
    const auto promoTile = tilesOf(promotionGrid).front();
    const std::string promoTitle = promoTile->model()->title;
    // The title and the starting quantity are copied before the tap, so the wait compares with the
    // old quantity even if the tile is redrawn.
    const Decimal promoStart = promoTile->model()->count;
    if (promoStart == Decimal(0))
        tap(promoTile->btnCart());
    else
        tap(promoTile->counter()->btnIncrement());
    ASSERT_TRUE(until([&] {
        const auto inCart = resolve<CartService>()->cartRelay.value();
        if (!inCart) return false;
        // Matched by title, as with the marked products. A product already in the cart with 1
        // counts as bought once its quantity is no longer 1.
        for (const auto& item : inCart->items)
            if (item.product.title == promoTitle && !(item.quantity == promoStart)) return true;
        return false;
    }));
}

}  // namespace
