/*
 * Runs the whole favourites screen against prepared network answers and checks what the user sees
 * and which requests go out. A test sets the favourite ids and the answers first, because opening
 * the screen already starts the load. It then calls open() and finishLoading(), acts through the
 * driver, and reads the view or the recorded calls. The network, the tab navigation and the window
 * come from the base fixture.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/tests/FavoritesScreenTestCase.h"
#include "App/Shell/Config/UIConfig.h"

namespace {

using corvel::ProductShort;
using halden::Operation;
using namespace std::chrono_literals;

// Builds products with the distinct ids p-0, p-1 and so on. Titles and prices repeat after six:
// product 7 takes entry 7 % 6 = 1, the cement, but keeps the id p-7. A count of zero gives an
// empty list.
std::vector<ProductShort> favouriteGoods(int count) {
    const std::vector<std::pair<const char*, std::int64_t>> goods = {
        {"Кирпич облицовочный красный", 3990},  {"Цемент М500, 50 кг", 54000},   {"Профлист С8 оцинкованный", 41500},
        {"Утеплитель минвата 50 мм", 128900},   {"Гипсокартон 12,5 мм", 39900},  {"Саморез кровельный 4,8×35", 350}};
    std::vector<ProductShort> products;
    for (int i = 0; i < count; ++i) {
        const auto& [title, price] = goods[std::size_t(i) % goods.size()];
        products.push_back(favoriteProduct("p-" + std::to_string(i), title, price));
    }
    return products;
}

// Tests pass these ids to setFavoriteIds so that they match the answered page; a product missing
// from them would be taken for un-favourited or make the model ask for the ids again.
std::vector<std::string> idsOf(const std::vector<ProductShort>& products) {
    std::vector<std::string> ids;
    for (const auto& product : products) ids.push_back(product.id);
    return ids;
}

// The fixture holds strong references to the controller and its view, so a test about their
// release must reset both.
class FavoritesListScreenTest : public FavoritesScreenTestCase {
protected:
    // Puts a newly configured screen in as the only controller of the tab, so calling it again
    // within one test replaces the earlier screen. catalogJumps is not reset by that.
    void open() {
        auto module = FavoritesListConfigurator::configure();
        controller = module.controller;
        module.module->moduleOutput().gotoCatalog.asObservable().subscribe([this](rx::Unit) { ++catalogJumps; }).disposed(bag);
        tabNavigation->setViewControllers({controller}, false);
        view = controller->customView();
        settle();
    }
    // An absent badge reads as "none", which keeps it distinct from a badge showing "0".
    std::string badge() const { return tabNavigation->tabBarItem().badgeValue.value_or("none"); }
    // Lists the add-to-cart calls in the order they were made, each as id and quantity, such as
    // "p-1 7". A quantity that cannot be read becomes -1, so it shows up as a mismatch instead of
    // vanishing.
    std::vector<std::string> cartRequests() const {
        std::vector<std::string> requests;
        for (const auto& call : network->calls)
            if (call.operation == Operation::addCartItem)
                requests.push_back(call.arguments.at("productId") + " " +
                                   corvel::decimalInJson(call.body->at("quantity")).value_or(-1).toString());
        return requests;
    }

    std::shared_ptr<FavoritesListViewController> controller;
    std::shared_ptr<FavoritesListView> view;
    int catalogJumps = 0;
};

TEST_F(FavoritesListScreenTest, TheGridShowsTheFavouritesTheirCountAndTheTabBadge) {
    const auto goods = favouriteGoods(5);
    setFavoriteIds(idsOf(goods));
    network->answer(Operation::favorites, favoritesPage(goods, true));
    open();
    finishLoading();
    EXPECT_DOUBLE_EQ(view->cvGoodsItems()->alpha(), 1);
    EXPECT_TRUE(view->emptyView()->isHidden());
    EXPECT_EQ(view->lblTitle()->text(), "Избранное");
    EXPECT_EQ(view->lblProductsCount()->text(), "5 товаров");
    // The title of sort index 0, which the model selects when the view has loaded.
    EXPECT_EQ(view->sortTypeView()->lblTitle()->text(), "По названию, А–Я");
    EXPECT_EQ(view->cvGoodsItems()->numberOfItems(0), 5);
    EXPECT_EQ(badge(), "5");
    EXPECT_EQ(tabNavigation->tabBarItem().badgeColor, UIConfig::shared().colors.blue.blue_004391);
    // Five items end at index 4, so index 5 is one past the last; the layout must get a height of
    // 0 there, not a read beyond the tiles.
    EXPECT_EQ(controller->heightForItem({0, 5}, 160), 0);
    EXPECT_GT(controller->heightForItem({0, 0}, 160), 0);
    EXPECT_SCREENSHOT(*window, "favorites-loaded");
}

TEST_F(FavoritesListScreenTest, TheCountLabelTakesThePluralFormOfTheCount) {
    // One number for each Russian plural form: 1 takes the singular, 3 the form for a few, 0 the
    // form for many. Every pass opens a new screen, so no label is left over from the previous
    // count.
    for (int count : {1, 3, 0}) {
        SCOPED_TRACE(count);
        const auto goods = favouriteGoods(count);
        setFavoriteIds(idsOf(goods));
        network->answer(Operation::favorites, favoritesPage(goods, true));
        open();
        finishLoading();
        const char* expected = count == 1 ? "1 товар" : count == 3 ? "3 товара" : "0 товаров";
        EXPECT_EQ(view->lblProductsCount()->text(), expected);
        // Zero favourites remove the badge, while the label still spells out the zero.
        EXPECT_EQ(badge(), count == 0 ? "none" : std::to_string(count));
    }
}

TEST_F(FavoritesListScreenTest, WithoutFavouritesTheEmptyStateLeadsToTheCatalogue) {
    setFavoriteIds({});
    network->answer(Operation::favorites, favoritesPage({}, true));
    open();
    finishLoading();
    EXPECT_FALSE(view->emptyView()->isHidden());
    EXPECT_EQ(badge(), "none");
    // Converted to the root view's coordinates, so the check does not depend on how deep the empty
    // view is nested.
    const auto emptyTop = view->emptyView()->convert(view->emptyView()->bounds(), view.get()).origin.y;
    EXPECT_DOUBLE_EQ(emptyTop, 47 + 40);
    EXPECT_SCREENSHOT(*window, "favorites-empty");
    driver.tap(view->emptyView()->btnCatalog());
    EXPECT_EQ(catalogJumps, 1);
}

// Backing out of the chooser, by its Cancel or a tap on the veil, shows the order the list is sorted in.
TEST_F(FavoritesListScreenTest, ACancelledChooserShowsTheConfirmedOrder) {
    const auto goods = favouriteGoods(3);
    setFavoriteIds(idsOf(goods));
    network->answer(Operation::favorites, favoritesPage(goods, true));
    open();
    finishLoading();
    const auto& chooser = view->sortTypeView();
    driver.tap(chooser);
    // Row 3 is price descending. Toolbar item 2 confirms the choice, while item 0, used below,
    // cancels it.
    driver.spin(*chooser->pvPicker(), 3);
    driver.tap(*chooser->toolBar()->items().at(2));
    finishLoading();
    ASSERT_EQ(chooser->lblTitle()->text(), "Сначала дорогие");

    // The ways to cancel are stored as functions because each must run in the middle of the loop,
    // after the wheel has been turned.
    struct Case {
        const char* name;
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"Cancel", [&] { driver.tap(*chooser->toolBar()->items().at(0)); }},
        {"a tap on the veil", [&] { driver.tap(chooser->backgroundDismissView(), {100, 600}); }},
    };
    // Both cases use the same open screen. The second therefore also shows that the first cancel
    // left the confirmed order in place.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        driver.tap(chooser);
        EXPECT_EQ(chooser->pvPicker()->selectedRow(0), 3) << "the wheel opens on the confirmed order";
        // Turning the wheel changes the title at once, before any confirmation; this is the
        // preview that cancelling has to undo.
        driver.spin(*chooser->pvPicker(), 1);
        EXPECT_EQ(chooser->lblTitle()->text(), "По названию, Я–А");
        c.cancel();
        settle();
        EXPECT_FALSE(chooser->isFirstResponder());
        EXPECT_EQ(chooser->lblTitle()->text(), "Сначала дорогие");
        // The two requests are the first load and the reload after the confirmed choice;
        // cancelling adds none.
        EXPECT_EQ(network->callsOf(Operation::favorites).size(), 2u) << "nothing is asked again";
    }
}

TEST_F(FavoritesListScreenTest, TheCountInputOpensOverTheWindowAndSendsTheConfirmedQuantity) {
    const auto goods = favouriteGoods(2);
    setFavoriteIds(idsOf(goods));
    network->answer(Operation::favorites, favoritesPage(goods, true));
    network->answer(Operation::addCartItem, cartAnswer({{goods[1], 7}}));
    open();
    finishLoading();
    const auto cell = std::dynamic_pointer_cast<ProductsItemCell::Cell>(view->cvGoodsItems()->cellForItem({0, 1}));
    ASSERT_TRUE(cell);
    // Feeds the cell's output directly, as if the counter showing 2 had been tapped on the second
    // tile.
    cell->cargoView()->output()->tapCounter.accept(corvel::Decimal(2));
    settle();
    ASSERT_TRUE(controller->countInputView());
    // The two parts have different parents: the input lies in the tab controller's view, so it
    // covers the tab bar, while the veil lies in the screen's own view.
    EXPECT_EQ(controller->countInputView()->superview(), tabs->view());
    EXPECT_EQ(controller->dimmingView()->superview(), view);
    EXPECT_TRUE(controller->countInputView()->tfInput()->tfInput()->isFirstResponder());

    // A tap on the veil closes it without sending anything.
    driver.tap(controller->dimmingView(), {100, 100});
    // Closing takes time, so the clock has to move on before the input is gone.
    driver.advance(400ms);
    EXPECT_FALSE(controller->countInputView());
    EXPECT_TRUE(cartRequests().empty());

    cell->cargoView()->output()->tapCounter.accept(corvel::Decimal(2));
    settle();
    // This copy keeps the input alive after the controller lets go of it, which the last check
    // needs to see that it also left its superview.
    const auto input = controller->countInputView();
    const auto& field = input->tfInput()->tfInput();
    driver.focus(field);
    // The field opens with a quantity in it; without deleting that first, the 7 would be added to
    // the old digits.
    driver.deleteBackward(int(field->text().size()));
    driver.type("7");
    driver.tap(input->tfInput()->btnOk());
    // The request is expected at the tap on OK, while the input is still open; it closes only as
    // the clock advances.
    EXPECT_EQ(cartRequests(), std::vector<std::string>{"p-1 7"});
    EXPECT_TRUE(controller->countInputView());
    driver.advance(100ms);
    driver.advance(400ms);
    EXPECT_FALSE(controller->countInputView());
    EXPECT_EQ(input->superview(), nullptr);
}

// A forced logout replaces the whole tab bar: the input the screen put into the window must go with it.
TEST_F(FavoritesListScreenTest, TheCountInputGoesWithTheScreen) {
    const auto goods = favouriteGoods(1);
    setFavoriteIds(idsOf(goods));
    network->answer(Operation::favorites, favoritesPage(goods, true));
    open();
    finishLoading();
    const auto cell = std::dynamic_pointer_cast<ProductsItemCell::Cell>(view->cvGoodsItems()->cellForItem({0, 0}));
    ASSERT_TRUE(cell);
    cell->cargoView()->output()->tapCounter.accept(corvel::Decimal(1));
    settle();
    // Held weakly, since a strong reference in the test would itself keep the input alive and hide
    // a leak.
    const std::weak_ptr<CountInputView> input = controller->countInputView();
    ASSERT_FALSE(input.expired());
    const std::weak_ptr<FavoritesListViewController> weakController = controller;
    // The navigation, the fixture's controller and its view each hold on to the screen, so all
    // three must let go before the weak pointers can expire.
    tabNavigation->setViewControllers({}, false);
    controller.reset();
    view.reset();
    settle();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(input.expired());
    for (const auto& subview : tabs->view()->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<CountInputView>(subview));
}

// Tiles above a removed one look the same and are not redrawn; their cells must still act for their products.
TEST_F(FavoritesListScreenTest, TilesOnScreenKeepWorkingAfterTheListChangesBelowThem) {
    const auto goods = favouriteGoods(3);
    setFavoriteIds(idsOf(goods));
    network->answer(Operation::favorites, favoritesPage(goods, true));
    network->answer(Operation::addCartItem, cartAnswer({{goods[0], 2}}));
    open();
    finishLoading();
    const auto first = std::dynamic_pointer_cast<ProductsItemCell::Cell>(view->cvGoodsItems()->cellForItem({0, 0}));
    ASSERT_TRUE(first);
    // Takes p-2 out of the favourites, which shortens the list from three to two without another
    // page being answered.
    setFavoriteIds({"p-0", "p-1"});
    settle();
    ASSERT_EQ(view->cvGoodsItems()->numberOfItems(0), 2);
    // Compares the cell objects themselves. Had the tile been redrawn with another cell, the tap
    // below would no longer test one left from before the change.
    ASSERT_EQ(view->cvGoodsItems()->cellForItem({0, 0}), first) << "the first tile was not redrawn";
    driver.tap(first->cargoView()->btnCart());
    // The clock moves on before the request is checked, unlike with a typed quantity, which is
    // expected at once.
    driver.advance(400ms);
    EXPECT_EQ(cartRequests(), std::vector<std::string>{"p-0 1"});
}

TEST_F(FavoritesListScreenTest, ScrollingToTheEndLoadsTheNextPageAndPullingDownReloads) {
    const auto goods = favouriteGoods(12);
    setFavoriteIds(idsOf(goods));
    // Answers are listed in the order of the loads: a first page of 8 with more to follow, the
    // remaining 4 as the last page, then all 12 for the reload.
    network->answers = {favoritesPage(std::vector<ProductShort>(goods.begin(), goods.begin() + 8), false),
                        favoritesPage(std::vector<ProductShort>(goods.begin() + 8, goods.end()), true),
                        favoritesPage(goods, true)};
    open();
    finishLoading();
    const auto& grid = view->cvGoodsItems();
    // Scrolling at the top must not ask for more, so the count stays at the one request from
    // opening.
    driver.scroll(grid, {grid->contentOffset().x, 0});
    settle();
    EXPECT_EQ(network->callsOf(Operation::favorites).size(), 1u);
    // The lowest offset is the content height less the visible height plus the bottom inset: 1200
    // high content in a 600 high grid with an inset of 20 would end at 620.
    driver.scroll(grid, {grid->contentOffset().x, grid->contentSize().height - grid->frame().size.height + grid->contentInset().bottom});
    settle();
    EXPECT_EQ(network->callsOf(Operation::favorites).size(), 2u);
    finishLoading();
    EXPECT_EQ(grid->numberOfItems(0), 12);

    // Back to the top first, since the pull has to begin there.
    driver.scroll(grid, {grid->contentOffset().x, 0});
    driver.pullToRefresh(grid);
    EXPECT_EQ(network->callsOf(Operation::favorites).size(), 3u);
    finishLoading();
    // The spinner is checked only after loading has finished, to show that the end of the reload
    // stops it.
    EXPECT_FALSE(view->refreshControl()->isRefreshing());
}

}  // namespace
