/*
 * Walks the showcase by taps alone: from its root to the promotion list that takes the root's
 * place, then to a promotion's card pushed over the list. The fixture signs in and stores the
 * tokens before a test body runs. Each step waits on until(), which moves the driver's time and
 * the main loop together, and then ends the running transition before the next touch. The card is
 * checked against the title that the test fetches itself through the promotion gateway.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitCoordinator.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/PromotionAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer, signed in against the loopback back end, enters the showcase, opens its promotion list
// and a promotion's card from it.
class ShowcaseJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    ShowcaseJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Stored before the coordinator starts, so the screens a test opens already find a
        // signed-in customer.
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    }
    // Each poll moves time on by 50 ms and lays the window out before it asks, so a condition may
    // read the stack and the table rows as they stand after layout.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }

    // Taps land on nothing while a transition of the stack runs.
    void endTransition() {
        driver.advance(600ms);
        window->layoutIfNeeded();
    }

    // The initialisers of these two run before the constructor's body, which hands one to the
    // other at once.
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
};

TEST_F(ShowcaseJourneyTest, FromTheShowcaseRootToAPromotionsCard) {
    UIKitCoordinator::create(navigation)->start();
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 1; }));
    const auto root = std::dynamic_pointer_cast<UIKitViewController>(navigation->topViewController());
    ASSERT_TRUE(root);
    endTransition();

    driver.tap(root->customView()->btnPromotionFlow());
    std::shared_ptr<PromotionListViewController> list;
    // The list is on top before its rows have loaded, so both are awaited. The pointer is set anew
    // on each poll and stays null until the cast succeeds, which keeps customView() from being
    // called on null.
    ASSERT_TRUE(until([&] {
        list = std::dynamic_pointer_cast<PromotionListViewController>(navigation->topViewController());
        return list && list->customView()->tvPromotionList()->numberOfRows(0) > 0;
    }));
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the list replaces the showcase root";

    // The first item stands for the first row: the last check holds only while the list keeps the
    // order of the gateway's answer.
    const auto first = await(resolve<halden::PromotionAPIGateway>()->promotions(corvel::PromotionListParams{}));
    ASSERT_FALSE(first.items.empty());
    endTransition();
    driver.select(list->customView()->tvPromotionList(), {0, 0});
    std::shared_ptr<PromotionViewController> card;
    // A depth of 2 tells a push over the list from a replacement, which would leave 1.
    ASSERT_TRUE(until([&] {
        card = std::dynamic_pointer_cast<PromotionViewController>(navigation->topViewController());
        return card && navigation->viewControllers().size() == 2;
    }));
    EXPECT_EQ(card->customView()->lblTitle()->text(), first.items.front().title);
}

}  // namespace
