/*
 * Runs the real search screen in a window, typing and tapping through `driver`, and checks the
 * field, the texts sent out, the release of the screen and the place of the find button. The first
 * two tests put the screen into a bare navigation controller with `show()`; the last builds a tab
 * bar around it. Layout is forced before positions are read or controls are used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

class SearchScreenTest : public AppContainerTest {
protected:
    // `savedScreen_` is initialised before this body runs, so it still gets the bounds from before
    // the change.
    SearchScreenTest() { uikit::UIScreen::main().setBounds({0, 0, 390, 844}); }
    // The screen is shared, so its bounds are put back for whatever runs next.
    ~SearchScreenTest() override { uikit::UIScreen::main().setBounds(savedScreen_); }

    void show(const ConfiguredModule<SearchViewController, SearchModuleProtocol>& module) {
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(module.controller, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Lets work scheduled by showing the window run before the layout is forced.
        driver.advance(std::chrono::milliseconds(1));
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    rx::DisposeBag bag;

private:
    uikit::CGRect savedScreen_ = uikit::UIScreen::main().bounds();
};

TEST_F(SearchScreenTest, ATextSentBeforeTheViewLoadsIsShownAndFindSendsTheFieldsTextOncePerTap) {
    const auto module = SearchConfigurator::configure();
    std::vector<std::string> searches;
    module.module->moduleOutput().search.asObservable()
        .subscribe([&](const std::string& text) { searches.push_back(text); })
        .disposed(bag);
    // Sent while no view exists yet, so the text has to be kept until the field is bound.
    module.module->moduleInput().item.accept(std::string("клей"));
    show(module);
    const auto& content = module.controller->customView()->contentView();
    EXPECT_EQ(content->rivSearch()->tfInput()->text(), "клей");
    // Typing adds to the text already there, so the field then holds both words.
    driver.type(content->rivSearch()->tfInput(), " плиточный");
    driver.tap(content->btnSearch());
    driver.tap(content->btnSearch());
    // Two taps give two equal entries: a repeated text isn't swallowed, and one tap doesn't send
    // twice.
    EXPECT_EQ(searches, (std::vector<std::string>{"клей плиточный", "клей плиточный"}));
}

TEST_F(SearchScreenTest, FromTheRootTheFieldIsEmptyAndTheScreenIsReleasedWhenPopped) {
    auto module = SearchConfigurator::configure();
    module.module->moduleInput().item.accept(std::nullopt);
    show(module);
    EXPECT_EQ(module.controller->customView()->contentView()->rivSearch()->tfInput()->text(), "");
    std::weak_ptr<SearchViewController> weakController = module.controller;
    std::weak_ptr<SearchModuleProtocol> weakModule = module.module;
    // Replacing the stack takes the screen out of the navigation controller, and emptying `module`
    // then drops the test's own references. Any owner left after that, such as a binding that
    // holds the controller, would show up below.
    navigation->setViewControllers({uikit::UIViewController::create()}, false);
    module = {};
    driver.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModule.expired());
}

// In the catalogue's tab the safe area ends above the tab bar, which the keyboard covers: the find button keeps
// its 24 points from what is in the way, the keyboard's bar or the tab bar.
TEST_F(SearchScreenTest, TheFindButtonKeepsItsDistanceFromTheKeyboardAndFromTheTabBar) {
    // 47 points at the top and 34 at the bottom, so the tab bar has a bottom inset to deal with.
    window->setSafeAreaInsets({47, 0, 34, 0});
    const auto tabs = uikit::UITabBarController::create();
    tabs->setViewControllers({navigation, uikit::UINavigationController::create()}, false);
    navigation->setNavigationBarHidden(true, false);
    const auto module = SearchConfigurator::configure();
    navigation->pushViewController(module.controller, false);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    driver.advance(std::chrono::milliseconds(1));
    window->layoutIfNeeded();

    const auto& content = module.controller->customView()->contentView();
    const auto& button = *content->btnSearch();
    // Settles pending work and layout first, then gives the button's lower edge in window
    // coordinates, since the keyboard and the tab bar are measured there too.
    const auto buttonBottom = [&] {
        driver.runUntilIdle();
        window->layoutIfNeeded();
        return button.convert(button.bounds(), nullptr).maxY();
    };
    driver.type(content->rivSearch()->tfInput(), "клей");
    const auto& tabBar = *tabs->tabBar();
    const auto tabBarTop = tabBar.convert(tabBar.bounds(), nullptr).minY();
    // The window is 844 points high and the keyboard rises from its bottom edge.
    const auto keyboardTop = 844 - uikit::Keyboard::shared().visibleHeight();
    // The keyboard must reach above the tab bar, or the two distances below wouldn't test
    // different obstacles.
    ASSERT_LT(keyboardTop, tabBarTop);
    EXPECT_FALSE(button.isHidden());
    EXPECT_DOUBLE_EQ(buttonBottom(), keyboardTop - 24);
    driver.dismissKeyboard();
    EXPECT_DOUBLE_EQ(buttonBottom(), tabBarTop - 24);
    // The tap reports the view it hit, so this shows that nothing lies over the button.
    EXPECT_EQ(driver.tap(content->btnSearch()), content->btnSearch());
}

}  // namespace
