/*
 * Checks that a cart change made on one screen reaches the others, even when the screen has closed
 * or the answers come back out of order. The catalogue sits on the base fixture's navigation and
 * the cart on cartTab, and both follow the same CartService. A test starts the cart tab, opens a
 * list or a card, then sets the network's delay and answer just before each change, so that calls
 * overlap in a known order. After a last wait it compares the service's lines, the badge and the
 * screens still open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/CartCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "Corvel/Products/ProductFull.h"
#include "platform/rx/DisposeBag.h"

namespace {
namespace across_screens {

using corvel::Cart;
using corvel::Decimal;
using halden::Operation;
using namespace cart_testing;
using namespace std::chrono_literals;

const corvel::Region tabsRegion{.id = "r1", .title = "Москва"};

corvel::ProductShort cement() { return product("p1", "Цемент М500", 45000, "меш"); }
corvel::ProductShort sand() { return product("p2", "Песок речной", 120000, "м³"); }

// The total is left at 0 because these tests compare lines, badges and counters, not sums.
Cart cartWith(const std::vector<corvel::CartItem>& items) { return Cart{.items = items, .totalPrice = 0}; }

corvel::Json productPage(const std::vector<corvel::ProductShort>& products) {
    corvel::Json items = corvel::Json::array();
    for (const auto& each : products) items.push_back(each.toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

// Keeps the id of the short product, so the tile, the card and the cart line stand for the same
// product; fields not copied keep their defaults.
corvel::ProductFull cardOf(const corvel::ProductShort& shown) {
    corvel::ProductFull card;
    card.id = shown.id;
    card.title = shown.title;
    card.price = shown.price;
    card.measureUnit = shown.measureUnit;
    return card;
}

// Searches depth first, the root itself included, and returns the first match in subview order or
// null. The root must not be null, as its subviews are read.
template <class T>
std::shared_ptr<T> findIn(const std::shared_ptr<uikit::UIView>& root) {
    if (const auto found = std::dynamic_pointer_cast<T>(root)) return found;
    for (const auto& subview : root->subviews())
        if (const auto found = findIn<T>(subview)) return found;
    return nullptr;
}

// The catalogue and cart tabs, each with its own navigation stack, shown one at a time as the tab bar does; the
// screens of the tab not shown stay alive. Every cart change goes through the one cart service.
class CartChangesAcrossScreensTest : public CartScreenTestCase {
protected:
    CartChangesAcrossScreensTest() {
        // The catalogue's root, under the screens each test opens.
        navigation->pushViewController(uikit::UIViewController::create(), false);
        cartTab->setNavigationBarHidden(true, false);
        resolve<AccountService>()->selectedRegionRelay.accept(tabsRegion);
    }

    // Swaps just the window's root; both navigation controllers are held by fields, so the tab
    // taken off the window is not released.
    void showTab(const std::shared_ptr<uikit::UINavigationController>& tab) {
        window->setRootViewController(tab);
        settle(1ms);
    }
    // Comes first in a test: held is the cart the server starts with, scripted before the
    // coordinator starts, and cartView() needs the controller this puts on cartTab. The waits
    // cover the answer and then the layout.
    void startCartTab(const Cart& held) {
        network->answer(Operation::getCart, held.toJson());
        cartCoordinator = CartCoordinator::create(cartTab);
        cartCoordinator->start();
        settle(network->delay);
        settle(500ms);
    }
    std::shared_ptr<CartView> cartView() const {
        return std::dynamic_pointer_cast<CartViewController>(cartTab->viewControllers().front())->customView();
    }
    void openList(const std::vector<corvel::ProductShort>& products) {
        network->answer(Operation::getProducts, productPage(products));
        list = ProductsListConfigurator::configure();
        navigation->pushViewController(list.controller, false);
        list.module->moduleInput().category.accept(
            corvel::ProductCategory{.id = "c1", .title = "Смеси", .image = std::nullopt, .hasChilds = false});
        settle(network->delay);
        settle(500ms);
    }
    // Null when the grid gives no cell for that index or the cell holds no product view.
    std::shared_ptr<ProductsItemView> tile(int index) const {
        const auto cell = list.controller->customView()->cvGoodsItems()->cellForItem({0, index});
        return cell ? findIn<ProductsItemView>(cell) : nullptr;
    }
    void openCard(const corvel::ProductShort& shown) {
        network->answer(Operation::getProductInfo, cardOf(shown).toJson());
        card = ProductConfigurator::configure();
        card.module->moduleInput().product.accept(shown);
        card.module->moduleInput().title.accept("Смеси");
        navigation->pushViewController(card.controller, false);
        settle(network->delay + 1s);
        settle(500ms);
    }
    // Types `quantity` into the card's quantity pop-up and confirms it: the change goes at once, and the pop-up
    // has closed when this returns.
    void typeOnCard(const std::string& quantity) {
        // A product not yet in the cart shows the add button, one already in it shows the stepper
        // instead; both open the same quantity pop-up.
        const auto& cardView = card.controller->customView();
        if (cardView->counterRow()->isHidden())
            driver.tap(cardView->btnAddToCart());
        else
            driver.tap(cardView->countStepper()->btnAction());
        settle(400ms);
        const auto input = findIn<CountInputView>(navigation->view());
        ASSERT_TRUE(input);
        ASSERT_TRUE(driver.focus(input->tfInput()->tfInput()));
        // Three deletions clear a pre-filled quantity of up to three characters before the new one
        // is typed.
        driver.deleteBackward(3);
        driver.type(quantity);
        driver.tap(input->tfInput()->btnOk());
        // This wait is shorter than the 1500ms delay the tests use, so the change is still
        // unanswered when the helper returns.
        settle(500ms);
        ASSERT_FALSE(findIn<CountInputView>(navigation->view()));
    }
    // A cart not loaded yet gives the same empty result as an empty one. A line reads as "p1 2",
    // id and quantity.
    std::vector<std::string> cartLines() const {
        std::vector<std::string> lines;
        if (const auto& cart = resolve<CartService>()->cartRelay.value())
            for (const auto& item : cart->items) lines.push_back(item.product.id + " " + item.quantity.toString());
        return lines;
    }

    std::shared_ptr<uikit::UINavigationController> cartTab = uikit::UINavigationController::create();
    std::shared_ptr<CartCoordinator> cartCoordinator;
    ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> list;
    ConfiguredModule<ProductViewController, ProductModuleProtocol> card;
};

// The list must not own the change: it is popped and released while the call is out, and the
// answer still has to land in the service and the badge.
TEST_F(CartChangesAcrossScreensTest, AChangeOfAListClosedBeforeTheAnswerStillReachesTheCartAndTheBadge) {
    startCartTab(cartWith({}));
    EXPECT_FALSE(cartTab->tabBarItem().badgeValue);
    openList({cement(), sand()});
    network->answer(Operation::addCartItem, cartWith({line(cement(), "1")}).toJson());
    network->delay = 500ms;

    driver.tap(tile(0)->btnCart());
    settle(400ms);
    ASSERT_EQ(network->callsOf(Operation::addCartItem).size(), 1u) << "the change is on its way";
    navigation->popViewController(false);
    settle(400ms);
    const std::weak_ptr<ProductsListViewController> weakList = list.controller;
    list = {};
    ASSERT_TRUE(weakList.expired()) << "the list is gone before the answer";

    settle(500ms);
    EXPECT_EQ(cartLines(), std::vector<std::string>{"p1 1"});
    EXPECT_EQ(cartTab->tabBarItem().badgeValue, "1");
}

// The card's change goes first with a 1500ms delay, the tile's second with 100ms, so the answers
// arrive in reverse. The older one lacks p2, and taking it as the latest cart would lose the sand.
TEST_F(CartChangesAcrossScreensTest, OfTwoChangesFromTwoScreensTheNewerWinsWhicheverIsAnsweredLast) {
    startCartTab(cartWith({}));
    openList({cement(), sand()});
    openCard(cement());

    network->delay = 1500ms;
    network->answer(Operation::addCartItem, cartWith({line(cement(), "2")}).toJson());
    typeOnCard("2");
    navigation->popViewController(false);
    settle(1ms);
    network->delay = 100ms;
    network->answer(Operation::addCartItem, cartWith({line(cement(), "2"), line(sand(), "1")}).toJson());
    driver.tap(tile(1)->btnCart());
    // The tile holds a change back for this long before sending it, so the second call is counted
    // after the whole interval.
    settle(ProductTiles::quantityDebounce);
    ASSERT_EQ(network->callsOf(Operation::addCartItem).size(), 2u);
    // The card's older answer comes last, and the cart is asked for again after it: the server's, with both lines.
    const auto fetchesBefore = network->callsOf(Operation::getCart).size();
    network->answer(Operation::getCart, cartWith({line(cement(), "2"), line(sand(), "1")}).toJson());

    settle(2s);
    EXPECT_EQ(network->callsOf(Operation::getCart).size(), fetchesBefore + 1);
    EXPECT_EQ(cartLines(), (std::vector<std::string>{"p1 2", "p2 1"})) << "the card's older answer came last";
    EXPECT_EQ(tile(1)->model()->count, Decimal(1));
    EXPECT_FALSE(tile(1)->counter()->isHidden());
}

// The card's slow answer still lists p1 with 3, while the quicker removal leaves p2 alone. When
// the old answer comes last, it must not bring p1 back.
TEST_F(CartChangesAcrossScreensTest, ALineDeletedOnTheCartWhileACardChangeIsOnItsWayStaysDeleted) {
    startCartTab(cartWith({line(cement(), "1"), line(sand(), "2")}));
    openCard(cement());

    network->delay = 1500ms;
    network->answer(Operation::addCartItem, cartWith({line(cement(), "3"), line(sand(), "2")}).toJson());
    typeOnCard("3");
    showTab(cartTab);
    network->delay = 100ms;
    network->answer(Operation::removeCartItem, cartWith({line(sand(), "2")}).toJson());
    const auto first = std::dynamic_pointer_cast<ContainerTableViewCell<CartItemView>>(
        cartView()->tvProductItems()->cellForRow({0, 0}));
    ASSERT_TRUE(first);
    driver.tap(first->cargoView()->deleteWrap());

    // Longer than the 1500ms of the card's call, so both answers are in before the checks.
    settle(2s);
    EXPECT_EQ(cartLines(), std::vector<std::string>{"p2 2"});
    EXPECT_EQ(cartView()->tvProductItems()->numberOfRows(0), 1);
    // The badge counts lines, not quantities: p2 is held with quantity 2 and the badge says 1.
    EXPECT_EQ(cartTab->tabBarItem().badgeValue, "1");
    EXPECT_TRUE(card.controller->customView()->counterRow()->isHidden()) << "the card, still open, follows";
}

}  // namespace across_screens
}  // namespace
