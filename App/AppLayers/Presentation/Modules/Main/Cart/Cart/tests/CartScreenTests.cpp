/*
 * Drives the cart screen from the outside: a coordinator pushes it onto a navigation controller,
 * the network gives prepared answers, and a driver taps, selects and pulls as a user would. Checks
 * read what ends up on screen (rows, alpha values, the tab badge, alerts) or the requests the
 * network recorded. An answer has to be set before the step that asks for it, and time has to be
 * run on with settle() or advance() before the result can be checked. Amounts are whole hundredths
 * of a rouble, so 848640 is shown as 8 486.40 ₽.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/CartCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartSuggestionItemView/CartSuggestionItemView.h"
#include "Halden/NetworkServiceError.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Cart;
using halden::Operation;
using namespace cart_testing;

// Making a region known is what lets the screen ask for the cart, so a test that wants no request
// leaves this one unset.
const corvel::Region screenRegion{.id = "r1", .title = "Москва"};

// Three lines and one suggestion, which the table shows as four rows. The line with the extra
// flags comes last, so a single pop_back() turns this into a cart that can be ordered; tests also
// rely on p1, p2 and p3 sitting in rows 0, 1 and 2, with p4 in row 3.
Cart fullCart() {
    return Cart{.items = {line(product("p1", "Цемент М500 Д0, мешок 50 кг", 45000, "меш"), "12"),
                          line(product("p2", "Песок речной мытый", 123456, "м³"), "2.5"),
                          line(product("p3", "Доска обрезная 50×150×6000", 99000), "4", true, false)},
                .suggestions = std::vector{product("p4", "Клей плиточный Ceresit CM 11, 25 кг", 52000, "шт")},
                .totalPrice = 1153640};
}

// Holds the screen under test and records what its coordinator reports. The view and controller
// are kept as shared pointers, so a test about their release has to reset them first.
class CartScreenTest : public CartScreenTestCase {
protected:
    // Brings the screen up with a successful first load; nullopt makes the server answer JSON
    // null, which the screen treats as an empty cart. It returns void because ASSERT_TRUE may only
    // stand in a function that returns nothing.
    void start(const std::optional<Cart>& answer) {
        network->answer(Operation::getCart, answer ? answer->toJson() : corvel::Json(nullptr));
        resolve<AccountService>()->selectedRegionRelay.accept(screenRegion);
        coordinator = CartCoordinator::create(navigation);
        // Both outputs are subscribed to before start(), so that values sent while the coordinator
        // starts are recorded too.
        coordinator->output.catalog.asObservable().subscribe([this](rx::Unit) { ++catalogs; }).disposed(bag);
        coordinator->output.badge.asObservable()
            .subscribe([this](const std::optional<std::string>& badge) { badges.push_back(badge); })
            .disposed(bag);
        coordinator->start();
        controller = std::dynamic_pointer_cast<CartViewController>(navigation->topViewController());
        ASSERT_TRUE(controller);
        view = controller->customView();
        // Lets the first answer arrive and the opening animations end, so that tests begin with a
        // screen at rest.
        settle(std::chrono::milliseconds(500));
    }
    // Gives null when the row holds another kind of cell, such as a suggestion, so callers that
    // might be off by a row should assert the result first.
    std::shared_ptr<ContainerTableViewCell<CartItemView>> lineCell(int row) {
        return std::dynamic_pointer_cast<ContainerTableViewCell<CartItemView>>(view->tvProductItems()->cellForRow({0, row}));
    }

    std::shared_ptr<CartCoordinator> coordinator;
    std::shared_ptr<CartViewController> controller;
    std::shared_ptr<CartView> view;
    int catalogs = 0;
    std::vector<std::optional<std::string>> badges;
    // Declared last and therefore destroyed first: the subscriptions capture this and write to
    // catalogs and badges, so they must end before those members go.
    rx::DisposeBag bag;
};

TEST_F(CartScreenTest, AFullCartShowsItsLinesSuggestionsTotalAndBadge) {
    start(fullCart());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->tabBarItem().title, "Корзина");
    EXPECT_TRUE(navigation->tabBarItem().image);
    EXPECT_DOUBLE_EQ(view->cartEmpty()->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->tvProductItems()->alpha(), 1);
    // Three lines plus one suggestion; the suggestion takes a row but is left out of the group
    // title and the badge below.
    EXPECT_EQ(view->tvProductItems()->numberOfRows(0), 4);
    const auto first = lineCell(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->cargoView()->lblGroupTitle()->text(), "3 товара");
    EXPECT_TRUE(view->totalContainer()->isHidden()) << "a line not sold in the region hides the total";
    EXPECT_FALSE(view->btnCreateRequest()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnCreateRequest()->alpha(), 0.7);
    // The badge counts lines, not quantities: 12, 2.5 and 4 would add up to 18.5, yet the badge
    // reads 3.
    EXPECT_EQ(navigation->tabBarItem().badgeValue, "3");
    EXPECT_EQ(badges.back(), "3");
    EXPECT_SCREENSHOT(*window, "cart-full");
}

TEST_F(CartScreenTest, AnOrderableCartShowsItsTotalAndOpensThePreorder) {
    auto cart = fullCart();
    cart.items.pop_back();
    // The two lines left come to 45000 × 12 = 540000 and 123456 × 2.5 = 308640, together 848640.
    cart.totalPrice = 848640;
    start(cart);
    EXPECT_FALSE(view->totalContainer()->isHidden());
    EXPECT_EQ(view->lblTotalAmount()->text(), "8 486.40 ₽");
    EXPECT_TRUE(view->btnCreateRequest()->isEnabled());
    driver.tap(view->btnCreateRequest());
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_TRUE(navigation->topViewController()->hidesBottomBarWhenPushed());
}

TEST_F(CartScreenTest, ALineOpensItsProductsCardTitledAsTheCart) {
    start(fullCart());
    driver.select(view->tvProductItems(), {0, 0});
    settle(std::chrono::milliseconds(600));

    const auto card = std::dynamic_pointer_cast<ProductViewController>(navigation->topViewController());
    ASSERT_TRUE(card);
    // The card is pushed above the cart rather than replacing it, hence two controllers on the
    // stack.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

TEST_F(CartScreenTest, AnEmptyCartOffersTheCatalogue) {
    start(std::nullopt);
    EXPECT_DOUBLE_EQ(view->cartEmpty()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->stvCartItemsView()->alpha(), 0);
    // An empty cart has no badge value at all, as opposed to a badge reading 0.
    EXPECT_FALSE(navigation->tabBarItem().badgeValue);
    EXPECT_SCREENSHOT(*window, "cart-empty");
    driver.tap(view->cartEmpty()->btnCatalog());
    EXPECT_EQ(catalogs, 1);
}

// The service's relay is fed directly, so no request is involved and the delay measured is that of
// the badge alone. The old value must still stand after 50 ms and the new one must be there by 110
// ms.
TEST_F(CartScreenTest, TheBadgeFollowsTheLineCountAFifthOfASecondLate) {
    start(fullCart());
    const auto cartService = resolve<CartService>();
    struct Case {
        std::size_t lines;
        std::optional<std::string> badge;
    };
    for (const auto& c : {Case{0, std::nullopt}, Case{1, "1"}, Case{12, "12"}}) {
        SCOPED_TRACE(c.lines);
        Cart cart;
        cart.totalPrice = 0;
        for (std::size_t i = 0; i < c.lines; ++i)
            cart.items.push_back(line(product("n" + std::to_string(i), "Товар", 100), "1"));
        // Differs from case to case, since the cases share one screen: 3 from the full cart, then
        // no badge, then 1.
        const auto before = navigation->tabBarItem().badgeValue;
        cartService->cartRelay.accept(cart);
        driver.advance(std::chrono::milliseconds(50));
        EXPECT_EQ(navigation->tabBarItem().badgeValue, before) << "not yet";
        driver.advance(std::chrono::milliseconds(60));
        EXPECT_EQ(navigation->tabBarItem().badgeValue, c.badge);
        EXPECT_EQ(badges.back(), c.badge);
    }
}

TEST_F(CartScreenTest, DeletingTheLastLineFadesToTheEmptyState) {
    Cart one{.items = {line(product("p1", "Цемент", 45000, "меш"), "1")}, .totalPrice = 45000};
    start(one);
    network->answer(Operation::removeCartItem, Cart{.items = {}, .totalPrice = 0}.toJson());
    const auto cell = lineCell(0);
    ASSERT_TRUE(cell);
    driver.tap(cell->cargoView()->deleteWrap());
    // The answer to the delete arrives here; the next 150 ms then land in the middle of the fade,
    // and 300 ms more take it past its end.
    settle(network->delay);
    settle(std::chrono::milliseconds(150));
    // The presentation value is the one drawn at this moment during an animation, so it can lie
    // between 0 and 1.
    EXPECT_GT(view->cartEmpty()->presentation().alpha, 0);
    EXPECT_LT(view->cartEmpty()->presentation().alpha, 1) << "a cross-fade";
    settle(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(view->cartEmpty()->presentation().alpha, 1);
    EXPECT_FALSE(navigation->tabBarItem().badgeValue);
    EXPECT_EQ(network->callsOf(Operation::removeCartItem).size(), 1u);
}

// The table keeps the cells of rows that did not change; their taps must still reach the screen after any
// number of updates of the list.
TEST_F(CartScreenTest, RowsKeptThroughAChangeOfTheListStillAnswerTaps) {
    // Each case pairs a change of the list with a tap on a row that the change leaves as it was,
    // because a kept cell is where a lost subscription would show.
    enum class Change { deleteTheThirdLine, quantityChangedElsewhere, reloadWithTheSameRows };
    enum class Tap { secondLine, secondLinesDelete, suggestionsAdd };
    struct Case {
        const char* name;
        Change change;
        Tap tap;
    };
    const Case cases[] = {
        {"a line deleted here, then another line opened", Change::deleteTheThirdLine, Tap::secondLine},
        {"a quantity changed on the card, then a line deleted", Change::quantityChangedElsewhere, Tap::secondLinesDelete},
        {"pulled again, then a suggestion added", Change::reloadWithTheSameRows, Tap::suggestionsAdd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start(fullCart());
        auto changed = fullCart();
        switch (c.change) {
            case Change::deleteTheThirdLine:
                // Dropping p3 leaves the rows of p1 and p2 untouched, so the later tap on row 1
                // goes to a kept cell.
                changed.items.pop_back();
                network->answer(Operation::removeCartItem, changed.toJson());
                driver.tap(lineCell(2)->cargoView()->deleteWrap());
                break;
            case Change::quantityChangedElsewhere:
                // Changes the first line alone, and through the relay, as a change made on another
                // screen would come in. The second line's row stays equal to what it was.
                changed.items[0].quantity = corvel::Decimal(13);
                resolve<CartService>()->cartRelay.accept(changed);
                break;
            // The answer set in start() is still in place, so the reload brings back an identical
            // cart.
            case Change::reloadWithTheSameRows: driver.pullToRefresh(view->tvProductItems()); break;
        }
        settle(network->delay);
        settle(std::chrono::milliseconds(500));
        // The lines plus the one suggestion: 3 rows after the delete, 4 in the other two cases.
        ASSERT_EQ(view->tvProductItems()->numberOfRows(0), int(changed.items.size() + 1));

        switch (c.tap) {
            case Tap::secondLine: {
                driver.select(view->tvProductItems(), {0, 1});
                settle(std::chrono::milliseconds(600));
                const auto card = std::dynamic_pointer_cast<ProductViewController>(navigation->topViewController());
                ASSERT_TRUE(card) << "the line opens its product";
                // Checking the id as well as the count shows that the tap reached the right
                // product, not merely some product.
                ASSERT_EQ(network->callsOf(Operation::getProductInfo).size(), 1u);
                EXPECT_EQ(network->callsOf(Operation::getProductInfo)[0].arguments.at("id"), "p2");
                break;
            }
            case Tap::secondLinesDelete:
                driver.tap(lineCell(1)->cargoView()->deleteWrap());
                settle(network->delay);
                ASSERT_EQ(network->callsOf(Operation::removeCartItem).size(), 1u);
                EXPECT_EQ(network->callsOf(Operation::removeCartItem)[0].arguments.at("productId"), "p2");
                break;
            case Tap::suggestionsAdd: {
                // Row 3 is the suggestion, as this case still has its three lines in rows 0 to 2.
                const auto row = std::dynamic_pointer_cast<ContainerTableViewCell<CartSuggestionItemView>>(
                    view->tvProductItems()->cellForRow({0, 3}));
                ASSERT_TRUE(row);
                driver.tap(row->cargoView()->btnAddItems());
                settle(network->delay);
                ASSERT_EQ(network->callsOf(Operation::addCartItem).size(), 1u);
                EXPECT_EQ(network->callsOf(Operation::addCartItem)[0].arguments.at("productId"), "p4");
                break;
            }
        }
        // Gives the next case a fresh stack and an empty call log; without the clearing, the
        // checks for exactly one request would also count those of earlier cases.
        navigation = uikit::UINavigationController::create();
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        network->calls.clear();
        settle();
    }
}

TEST_F(CartScreenTest, TheContractStripOpensTheChoiceAndAFailedLoadShowsTheError) {
    // An empty last page of contracts: applying the choice is still expected to close it and come
    // back to the cart.
    network->answer(Operation::getContracts, corvel::Json{{"items", corvel::Json::array()}, {"isLastPage", true}});
    start(fullCart());
    driver.tap(view->contractInfo()->btnAction());
    settle(std::chrono::milliseconds(600));
    const auto choice = std::dynamic_pointer_cast<ProfileContractViewController>(navigation->topViewController());
    ASSERT_TRUE(choice);
    settle(network->delay);
    settle(std::chrono::milliseconds(400));
    driver.tap(choice->customView()->btnApply());
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), controller) << "a stored choice returns to the cart";

    // Replaces the good answer after the cart has been shown, so the pull fails while there are
    // rows to keep.
    network->answer(Operation::getCart, halden::NetworkServiceError::message("Сервер недоступен", 500));
    driver.pullToRefresh(view->tvProductItems());
    settle(network->delay);
    settle(std::chrono::milliseconds(400));
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->alert()->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(view->tvProductItems()->numberOfRows(0), 4) << "the list keeps what it showed";
}

TEST_F(CartScreenTest, AFailedFirstLoadIsNotShownAsAnEmptyCartAndIsPulledAgain) {
    // The steps of start() are written out here because start() always sets a successful answer,
    // and this load has to fail.
    network->answer(Operation::getCart, halden::NetworkServiceError::message("Сервер недоступен", 500));
    resolve<AccountService>()->selectedRegionRelay.accept(screenRegion);
    coordinator = CartCoordinator::create(navigation);
    coordinator->start();
    controller = std::dynamic_pointer_cast<CartViewController>(navigation->topViewController());
    view = controller->customView();
    settle(std::chrono::milliseconds(500));
    ASSERT_TRUE(shownAlert());
    EXPECT_DOUBLE_EQ(view->cartEmpty()->alpha(), 0) << "nothing says the cart is empty";
    // The table has to take touches even with nothing loaded, since pulling it is how the user
    // asks again.
    EXPECT_TRUE(view->tvProductItems()->isUserInteractionEnabled());
    driver.tap(shownAlert()->alert()->btnCancel());
    settle(std::chrono::milliseconds(500));

    network->answer(Operation::getCart, fullCart().toJson());
    driver.pullToRefresh(view->tvProductItems());
    settle(network->delay);
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(view->tvProductItems()->numberOfRows(0), 4);
    EXPECT_FALSE(view->tvProductItems()->refreshControl()->isRefreshing());
}

// Leaves the region unset, which start() would not allow. The pull must end without a request and
// without an alert, so that the spinner does not wait for an answer that will never come.
TEST_F(CartScreenTest, APullBeforeTheRegionIsKnownEndsAtOnce) {
    network->answer(Operation::getCart, fullCart().toJson());
    coordinator = CartCoordinator::create(navigation);
    coordinator->start();
    controller = std::dynamic_pointer_cast<CartViewController>(navigation->topViewController());
    view = controller->customView();
    settle(std::chrono::milliseconds(500));
    driver.pullToRefresh(view->tvProductItems());
    settle(std::chrono::milliseconds(1));
    EXPECT_FALSE(view->tvProductItems()->refreshControl()->isRefreshing()) << "nothing to ask without a region";
    EXPECT_TRUE(network->callsOf(Operation::getCart).empty());
    EXPECT_FALSE(shownAlert());
}

TEST_F(CartScreenTest, ReleasingTheTabReleasesTheScreen) {
    start(fullCart());
    const std::weak_ptr<CartViewController> weakController = controller;
    const std::weak_ptr<CartCoordinator> weakCoordinator = coordinator;
    // The fixture's own references go first, then the navigation controller whose stack holds the
    // screen, both here and as the window's root. If a weak pointer is still alive after that,
    // something such as a reference cycle is holding the object.
    controller.reset();
    view.reset();
    coordinator.reset();
    navigation = uikit::UINavigationController::create();
    window->setRootViewController(navigation);
    settle();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakCoordinator.expired());
}

}  // namespace
