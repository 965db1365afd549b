/*
 * Drives the app from its window coordinator against a loopback server: sign-in through the
 * screens, a start with stored tokens, switching tabs and logout. The fixture owns the window, and
 * the window's child list owns the coordinator, so the whole flow hangs on the fixture. Tests act
 * through the driver or through service and coordinator outputs, then pump the main loop until the
 * expected screen stands. Weak pointers taken before a logout show whether the main flow was let
 * go.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/Shell/RootFlow/AppWindowCoordinator.h"
#include "App/Shell/RootFlow/MainCoordinator.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using namespace std::chrono_literals;

// The app from its window coordinator on, on the app's container against the loopback back end over its demo
// store: launch, sign-in and the main tab bar as a customer meets them.
class AppJourneyTest : public LoopbackAppTest {
protected:
    // Started once for the suite, before the first fixture makes its window visible.
    static void SetUpTestSuite() { render::Backend::start(); }

    // The screen is process-wide, so its bounds are saved before they are changed and the
    // destructor puts them back. The new size matches the window's frame.
    AppJourneyTest() {
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->makeKeyAndVisible();
    }
    ~AppJourneyTest() override {
        // Clears the replaced strings held by the shared service, so that texts set during one
        // test do not reach the next.
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    void startApp() {
        const auto coordinator = AppWindowCoordinator::create(window);
        // The local pointer ends with this method; the window's list is what keeps the coordinator
        // alive. It is added before start() so that ownership is settled when the first screen is
        // built.
        addChildCoordinator(*window, coordinator);
        coordinator->start();
    }
    std::shared_ptr<uikit::UINavigationController> root() const {
        // Null while the window has no root or has one of another type, so a caller that may run
        // early must check it.
        return std::dynamic_pointer_cast<uikit::UINavigationController>(window->rootViewController());
    }
    // Each turn moves the driver on by 50 ms and lays out the window before the condition is
    // asked, so timed steps progress and views have current frames. Answers false when the
    // condition was not met before the wait ended.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // The screen on top of the root stack once its push has ended and nothing covers it.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() {
        // Kept outside the condition so that the controller found in the last turn can be
        // returned.
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            const auto navigation = root();
            // A top screen of another type gives null and the wait goes on, which lets callers
            // name the screen they expect next.
            top = navigation ? std::dynamic_pointer_cast<Controller>(navigation->topViewController()) : nullptr;
            if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents() || navigation->presentedViewController())
                return false;
            // An activity view directly under the screen's view means that it is still loading, so
            // a tap could come too early.
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        // After a failed wait the pointer may still hold an unsettled screen, so null is answered
        // instead.
        return settled ? top : nullptr;
    }
    // Serves the region and contract screens alike, as both have a selection view and an apply
    // button.
    template <class Controller>
    void chooseFirst() {
        const auto top = settledTop<Controller>();
        // A failed assertion leaves this helper but not its caller, which runs on to its own next
        // check.
        ASSERT_TRUE(top);
        const auto& view = *top->customView();
        // The rows arrive after the screen does; calling front() on an empty list would be
        // undefined.
        ASSERT_TRUE(until([&] { return !view.selectionView()->stvContent()->arrangedSubviews().empty(); }));
        // The selection comes before the apply button, which confirms it.
        driver.tap(view.selectionView()->stvContent()->arrangedSubviews().front());
        driver.tap(view.btnApply());
    }
    // Signs in by typing, then passes the region and contract screens in that order. Each step
    // waits for its own screen, so no fixed delays are needed.
    void signInOnScreen() {
        const auto login = settledTop<LoginViewController>();
        ASSERT_TRUE(login) << "sign-in follows the launch screen";
        const auto view = login->customView();
        // Ten digits are typed, without a country code.
        ASSERT_TRUE(driver.type(view->inputLogin()->tfInput(), "9001234567"));
        ASSERT_TRUE(driver.type(view->inputPassword()->tfInput(), std::string(loopback::demoPassword)));
        driver.tap(view->btnLogIn());
        chooseFirst<ProfileRegionViewController>();
        chooseFirst<ProfileContractViewController>();
    }
    // Finds the coordinator in the tab bar's own child list, where it is expected to be the first
    // entry. Null when there is no list, the list is empty or the first entry has another type.
    std::shared_ptr<MainCoordinator> mainCoordinator(uikit::UITabBarController& tabBar) const {
        const auto children = childCoordinators(tabBar);
        return children && !children->empty() ? std::dynamic_pointer_cast<MainCoordinator>(children->front()) : nullptr;
    }
    static std::vector<std::string> tabTitles(uikit::UITabBarController& tabBar) {
        std::vector<std::string> titles;
        // A tab without a title gives an empty text, so the list keeps one entry per tab and the
        // positions still match.
        for (const auto& tab : tabBar.viewControllers()) titles.push_back(tab->tabBarItem().title.value_or(""));
        return titles;
    }

    // Built before the constructor body runs, which is why the body can already show it.
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});

private:
    uikit::CGRect savedScreen_;
};

TEST_F(AppJourneyTest, AFirstStartSignsInReachesTheFiveTabsAndALogoutReleasesThemAll) {
    // Old tokens are already stored, yet a first start must still lead to sign-in. The
    // first-launch flag is left untouched here, while the later tests clear it.
    resolve<KeychainService>()->setAuthTokens(corvel::AuthTokens{.accessToken = "old", .refreshToken = "old", .accountId = std::nullopt});
    startApp();
    signInOnScreen();

    std::shared_ptr<uikit::UITabBarController> tabBar;
    // The condition assigns as it tests, so the tab bar is in hand as soon as it tops the stack.
    ASSERT_TRUE(until([&] { return (tabBar = std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController())) != nullptr; }));
    EXPECT_EQ(root()->viewControllers().size(), 1u) << "the tab bar is the whole stack";
    EXPECT_EQ(tabTitles(*tabBar), (std::vector<std::string>{"Каталог", "Избранное", "Профиль", "Заявки", "Корзина"}));
    EXPECT_EQ(tabBar->selectedIndex(), 0u);

    // Weak pointers observe the flow without prolonging it.
    std::weak_ptr<uikit::UITabBarController> releasedTabBar = tabBar;
    // The strong pointer answered by the helper ends with this statement, leaving no extra owner.
    std::weak_ptr<MainCoordinator> releasedMain = mainCoordinator(*tabBar);
    ASSERT_FALSE(releasedMain.expired());
    std::vector<std::weak_ptr<CoordinatorProtocol>> tabCoordinators;
    // Gathers the coordinators held by each tab; a tab without a list adds nothing, and the count
    // below then falls short of five.
    for (const auto& tab : tabBar->viewControllers())
        for (const auto& child : childCoordinators(*tab).value_or(ChildCoordinatorList{})) tabCoordinators.push_back(child);
    EXPECT_EQ(tabCoordinators.size(), 5u);
    // Drops the test's own strong reference; with it the tab bar could not expire below.
    tabBar.reset();

    const auto logout = resolve<LogoutService>();
    logout->logout();
    // The test sends the logout event itself, so that the flow's reaction does not depend on how
    // logout() finishes.
    logout->output.didLogout.accept({});

    // Sign-in has to settle first, so the checks for release run after the transition away from
    // the tabs.
    ASSERT_TRUE(settledTop<LoginViewController>()) << "a logout leads to sign-in";
    // Waited for rather than checked at once, because the last references may be dropped in a
    // later turn of the main loop.
    EXPECT_TRUE(until([&] { return releasedTabBar.expired() && releasedMain.expired(); }));
    for (const auto& coordinator : tabCoordinators) EXPECT_TRUE(coordinator.expired());
}

TEST_F(AppJourneyTest, ALaterStartWithStoredTokensGoesStraightToTheMainFlow) {
    // Marks this as a later start, the counterpart of the first test.
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    // The tokens come from a real authorisation against the loopback server, so the server knows
    // them, unlike made-up texts.
    resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    startApp();

    EXPECT_TRUE(until([&] { return std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController()) != nullptr; }));
    // Counts requests at the server, so a refresh would show even if the app reached the tabs all
    // the same.
    EXPECT_EQ(server->received(halden::Operation::updateAccessTokens).size(), 0u) << "no refresh on the way in";
}

// Covers both ways to change tabs: a direct select() on the main coordinator and an output sent by
// a tab's own coordinator.
TEST_F(AppJourneyTest, TabsAskingForAnotherTabShowItsFirstScreen) {
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    startApp();
    std::shared_ptr<uikit::UITabBarController> tabBar;
    ASSERT_TRUE(until([&] { return (tabBar = std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController())) != nullptr; }));
    const auto main = mainCoordinator(*tabBar);
    ASSERT_TRUE(main);

    const auto catalog = std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar->viewControllers()[0]);
    // Puts a second controller on the catalogue's stack, so that a return to its root is visible
    // as a drop from 2 to 1.
    catalog->pushViewController(uikit::UIViewController::create(), false);
    // Moves away from tab 0 first; otherwise the later check for index 0 would hold without any
    // switch.
    main->select(MainCoordinator::MenuTab::cart, false);
    EXPECT_EQ(tabBar->selectedIndex(), 4u);

    // Tab 1 is the favourites tab, and its coordinator is the first child of that tab's navigation
    // controller.
    const auto favorites = std::dynamic_pointer_cast<FavoriteCoordinator>(
        childCoordinators(*tabBar->viewControllers()[1])->front());
    ASSERT_TRUE(favorites);
    // Sends the output as the favourites screen would. The checks follow without pumping the loop,
    // so the switch and the pop must both take effect within this call.
    favorites->output.gotoCatalog.accept({});
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(catalog->viewControllers().size(), 1u) << "the catalogue is back at its root";
}

}  // namespace
