/*
 * Walks from the promotion list to the cart against a loopback server, so answers come from its
 * store and aren't queued by the test. The fixture signs in and shows a navigation stack; the test
 * then goes through list, card, products and cart, each step using the promotion or product that
 * the one before produced. Waiting goes through until(), and assertions stop the test wherever the
 * next step would read a missing value.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using corvel::Promotion;
using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer opens the promotions from the catalogue, opens one, asks for its products and puts one of
// them into the cart; the test stands in for the catalogue's flow, which shows the products.
class PromotionsJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    PromotionsJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Signs in and stores the tokens before a screen is made, because the list asks for its
        // first page as soon as it is created.
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    }
    // The server answers through the running main loop, while the interface follows the driver's
    // clock, so both have to move. Each round advances the driver by 50 ms and lays out the window
    // before it tests the condition.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();
    rx::DisposeBag bag;
};

TEST_F(PromotionsJourneyTest, APromotionsProductGoesIntoTheCart) {
    auto list = PromotionListConfigurator::configure();
    std::optional<Promotion> chosen;
    list.module->moduleOutput().promotion.asObservable().subscribe([&](const Promotion& p) { chosen = p; }).disposed(bag);
    navigation->pushViewController(list.controller, false);
    const auto listView = list.controller->customView();
    // The table has no rows until the first answer, and the tap below needs row 0.
    ASSERT_TRUE(until([&] { return listView->tvPromotionList()->numberOfRows(0) > 0; }));
    driver.select(listView->tvPromotionList(), {0, 0});
    // The tap reaches the subscriber within the call, so there is nothing to wait for.
    ASSERT_TRUE(chosen);

    auto card = PromotionConfigurator::configure(*chosen);
    std::optional<Promotion> forProducts;
    card.module->moduleOutput().showCatalog.asObservable().subscribe([&](const Promotion& p) { forProducts = p; }).disposed(bag);
    navigation->pushViewController(card.controller, false);
    ASSERT_TRUE(until([&] { return navigation->topViewController() == card.controller; }));
    const auto cardView = card.controller->customView();
    EXPECT_EQ(cardView->lblTitle()->text(), chosen->title);
    // A promotion without a list of images is expected to show no pictures.
    EXPECT_EQ(cardView->pvPromoImages()->items().size(), chosen->images.value_or(std::vector<std::string>{}).size());
    driver.tap(cardView->btnCatalog());
    ASSERT_TRUE(forProducts);
    EXPECT_EQ(forProducts->id, chosen->id);

    const auto products = resolve<ProductsInPromotionPaginationDataSource>();
    // Set before the first page is requested, since it decides whose products are loaded.
    products->promotionId = forProducts->id;
    products->commands.fetchFirstPage.accept(rx::Unit{});
    // Absent items mean that no answer has come yet; an empty list would also end the wait and is
    // ruled out on the next line.
    ASSERT_TRUE(until([&] { return products->bindings.items.value().has_value(); }));
    ASSERT_FALSE(products->bindings.items.value()->empty()) << "every demo promotion has products";
    // A copy, so it doesn't depend on what the loader does with its items later.
    const auto product = products->bindings.items.value()->front();
    EXPECT_TRUE(product.promotional.value_or(false));

    // Holds three states: nullopt while the request runs, an empty string on success, and the
    // error's description on failure. A failure therefore ends the wait too, and the comparison
    // below prints its text.
    std::optional<std::string> outcome;
    resolve<CartService>()->addCartItem(product.id, corvel::Decimal(3))
        .subscribe([&] { outcome = ""; }, [&](const rx::Error& e) { outcome = e.description(); })
        .disposed(bag);
    ASSERT_TRUE(until([&] { return outcome.has_value(); }));
    ASSERT_EQ(outcome, "");
    // Asked of the server again and not read from the cart service, so the check covers what the
    // server stored.
    const auto cart = await(resolve<halden::CartAPIGateway>()->getCart());
    ASSERT_TRUE(cart);
    bool inCart = false;
    // Id and quantity must match in the same item; the cart may hold other products as well.
    for (const auto& item : cart->items) inCart = inCart || (item.product.id == product.id && item.quantity == corvel::Decimal(3));
    EXPECT_TRUE(inCart) << "the server's cart holds the promotion's product";
}

}  // namespace
