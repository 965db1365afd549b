/*
 * Drives the favourites coordinator on a real navigation controller and checks which screens end
 * up on its stack. The shared start() scripts the favourites and the contracts, starts the
 * coordinator and keeps the list screen it shows. Tests then tap views or raise module outputs,
 * let time pass for answers and transitions, and compare controllers by identity, so returning to
 * a screen means the same instance and not a rebuilt one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/tests/FavoritesScreenTestCase.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/Resources/R.h"

namespace {

using corvel::ProductShort;
using halden::Operation;
using namespace std::chrono_literals;

const ProductShort plank = favoriteProduct("p-plank", "Доска обрезная 50×150", 129900);

// A single, last page with one contract. The contract is written by its own toJson, so its fields
// match what the app reads back.
corvel::Json coordinatorContracts() {
    const corvel::Contract contract{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"};
    return corvel::Json{{"items", corvel::Json::array({contract.toJson()})}, {"isLastPage", true}};
}

class FavoriteCoordinatorTest : public FavoritesScreenTestCase {
protected:
    // The ids and both answers must be in place before the coordinator starts, because showing the
    // list loads it. An empty vector gives the empty state. The method returns void because a
    // gtest ASSERT needs that.
    void start(const std::vector<ProductShort>& favourites = {plank}) {
        std::vector<std::string> ids;
        for (const auto& product : favourites) ids.push_back(product.id);
        setFavoriteIds(ids);
        network->answer(Operation::favorites, favoritesPage(favourites, true));
        network->answer(Operation::getContracts, coordinatorContracts());
        coordinator = FavoriteCoordinator::create(tabNavigation);
        coordinator->output.gotoCatalog.asObservable().subscribe([this](rx::Unit) { ++catalogJumps; }).disposed(bag);
        coordinator->start();
        passTime();
        list = std::dynamic_pointer_cast<FavoritesListViewController>(tabNavigation->topViewController());
        ASSERT_TRUE(list);
    }
    // Layout follows the time step, so cells for products that have just arrived exist before a
    // test looks for them.
    void passTime(std::chrono::milliseconds time = 600ms) {
        driver.advance(time);
        window->layoutIfNeeded();
    }
    // Gives null when the top screen is of another type, so it also serves as the check of which
    // screen is showing.
    template <class Controller>
    std::shared_ptr<Controller> top() const {
        return std::dynamic_pointer_cast<Controller>(tabNavigation->topViewController());
    }
    // Applies the contract choice on top of the stack (the card's failed load may have an alert over it).
    void applyContractChoice() {
        const auto choice = top<ProfileContractViewController>();
        ASSERT_TRUE(choice);
        // Gives the contracts time to load before saving. The save goes to the view model
        // directly, since an alert could cover the button.
        passTime();
        choice->viewModel()->commands().save.accept(rx::Unit{});
        passTime();
    }

    std::shared_ptr<FavoriteCoordinator> coordinator;
    std::shared_ptr<FavoritesListViewController> list;
    int catalogJumps = 0;
};

TEST_F(FavoriteCoordinatorTest, StartingShowsTheListAsTheTabRoot) {
    start();
    EXPECT_EQ(tabNavigation->viewControllers().size(), 1u);
    EXPECT_TRUE(tabNavigation->isNavigationBarHidden());
    EXPECT_EQ(tabNavigation->tabBarItem().title, "Избранное");
    EXPECT_TRUE(tabNavigation->tabBarItem().image);
    EXPECT_EQ(list->customView()->cvGoodsItems()->numberOfItems(0), 1);
}

TEST_F(FavoriteCoordinatorTest, TheContractChoiceOpensOverTheListAndReturnsToIt) {
    start();
    // The contract button belongs to the list's own view; the coordinator turns its tap into a
    // pushed screen.
    driver.tap(list->customView()->contractInfo()->btnAction());
    passTime();
    ASSERT_TRUE(top<ProfileContractViewController>());
    applyContractChoice();
    EXPECT_EQ(tabNavigation->topViewController(), list);
}

TEST_F(FavoriteCoordinatorTest, ATileOpensTheProductCardTitledFavouritesAndItsContractChoiceReturnsToIt) {
    start();
    // The cast yields null both for a missing cell and for one of another type.
    const auto cell =
        std::dynamic_pointer_cast<ProductsItemCell::Cell>(list->customView()->cvGoodsItems()->cellForItem({0, 0}));
    ASSERT_TRUE(cell);
    cell->cargoView()->output()->select.accept(rx::Unit{});
    passTime();
    const auto card = top<ProductViewController>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->title(), "Избранное");

    // Raises the card's contract wish through its module output, the channel the coordinator
    // listens to, so the test doesn't depend on the card having loaded a product.
    const auto cardModule = std::dynamic_pointer_cast<ProductModuleProtocol>(card->viewModel());
    ASSERT_TRUE(cardModule);
    cardModule->moduleOutput().contract.accept(rx::Unit{});
    passTime();
    applyContractChoice();
    EXPECT_EQ(tabNavigation->topViewController(), card);
    // The list and the card remain; the contract screen has been popped.
    EXPECT_EQ(tabNavigation->viewControllers().size(), 2u);
}

TEST_F(FavoriteCoordinatorTest, TheEmptyListsCatalogueButtonIsPassedUp) {
    start({});
    driver.tap(list->customView()->emptyView()->btnCatalog());
    EXPECT_EQ(catalogJumps, 1);
    // The coordinator only reports the wish. Switching to the catalogue is left to its owner, so
    // its own stack stays as it was.
    EXPECT_EQ(tabNavigation->topViewController(), list);
}

}  // namespace
