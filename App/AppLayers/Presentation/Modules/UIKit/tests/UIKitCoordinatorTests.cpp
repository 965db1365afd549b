/*
 * Follows the showcase coordinator's routes from the outside: a tap on the root or an event on a
 * module's output goes in, and the controllers on the navigation stack are what is checked. Apart
 * from the death test, each test begins with startShowcase(), which fills coordinator and
 * rootController for the helpers. Every step then runs its transition to the end, since a tap
 * during one is lost. The tests also pin down lifetimes: the coordinator dies once it is off the
 * child list and the test lets go of it, and the root dies once the stack drops it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/ProductFilter/ProductFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewModel.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitCoordinator.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/tests/ShowcaseScreenTestCase.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/core/Log.h"

namespace {

// The showcase started on the window's navigation stack, as the app's flow starts it. The server never answers
// while a test runs: the routes are what counts here.
class UIKitCoordinatorTest : public ShowcaseScreenTestCase {
protected:
    // Far beyond the time a test uses: the longest run here, the start and eight routes there and
    // back, moves the clock by 17 transitions of 601 ms, about 10 seconds.
    UIKitCoordinatorTest() { network->delay = std::chrono::hours(1); }

    // ASSERT_TRUE needs a function that returns void, so this can neither move into the
    // constructor nor return the controller.
    void startShowcase() {
        coordinator = UIKitCoordinator::create(navigation);
        coordinator->showUIKit();
        finishTransition();
        rootController = std::dynamic_pointer_cast<UIKitViewController>(navigation->topViewController());
        ASSERT_TRUE(rootController);
    }
    void finishTransition() {
        // The 600 ms take the animation to its end; settle() then runs the turns that fall due
        // after it and lays out the result, so the next tap finds the views in place.
        driver.advance(std::chrono::milliseconds(600));
        settle();
    }
    void tapOnRoot(const std::shared_ptr<uikit::UIButton>& button) {
        driver.tap(button);
        finishTransition();
    }
    // Needs rootController to be set, so it cannot be called before startShowcase() or after a
    // test has reset the pointer.
    const UIKitView& rootView() { return *rootController->customView(); }

    // Both are strong references. A test that checks a lifetime has to reset them itself, or the
    // object would live on through the fixture.
    std::shared_ptr<UIKitCoordinator> coordinator;
    std::shared_ptr<UIKitViewController> rootController;
};

TEST_F(UIKitCoordinatorTest, ItJoinsTheChildListAndPutsTheRootInPlaceOfTheWholeStack) {
    startShowcase();
    const auto children = childCoordinators(*navigation);
    // The list is optional, and the checks below dereference it, so its presence is a fatal check.
    ASSERT_TRUE(children.has_value());
    ASSERT_EQ(children->size(), 1u);
    EXPECT_TRUE((*children)[0]->isEqual(*coordinator));
    // The base class had already put a placeholder controller on the stack. A depth of 1 with the
    // showcase root on top, as startShowcase() has checked, shows that it was replaced and not
    // covered.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(UIKitCoordinatorTest, EachRootButtonPushesItsModuleOnTheRoot) {
    startShowcase();
    // Each row pairs a button with a test of the controller it must put on top. The promotion list
    // is left out because it replaces the stack, which would fail the depth of 2 expected below;
    // it has a test of its own.
    const struct {
        const char* name;
        std::function<std::shared_ptr<uikit::UIButton>(const UIKitView&)> button;
        std::function<bool(const std::shared_ptr<uikit::UIViewController>&)> isExpected;
    } routes[] = {
        {"Input fields", [](const UIKitView& v) { return v.btnInputs(); },
         [](const auto& c) { return std::dynamic_pointer_cast<UIKItInputFieldsViewController>(c) != nullptr; }},
        {"Buttons", [](const UIKitView& v) { return v.btnButtons(); },
         [](const auto& c) { return std::dynamic_pointer_cast<UIKitButtonsViewController>(c) != nullptr; }},
        {"List elements", [](const UIKitView& v) { return v.btnListElements(); },
         [](const auto& c) { return std::dynamic_pointer_cast<UIKitListElementsViewController>(c) != nullptr; }},
        {"Products list opens the contract choice in its sign-in texts",
         [](const UIKitView& v) { return v.btnProductsList(); },
         [](const auto& c) {
             // A controller of another type makes both pointers null, so the row fails with false
             // instead of a crash.
             const auto choice = std::dynamic_pointer_cast<ProfileContractViewController>(c);
             const auto model = choice ? std::dynamic_pointer_cast<ProfileContractViewModel>(choice->viewModel()) : nullptr;
             return model && model->context == ProfileContractViewModel::Context::login;
         }},
        {"Other elements", [](const UIKitView& v) { return v.btnOtherElements(); },
         [](const auto& c) { return std::dynamic_pointer_cast<UIKitOtherElementsViewController>(c) != nullptr; }},
        {"Preoreder", [](const UIKitView& v) { return v.btnPreorderFlow(); },
         [](const auto& c) { return std::dynamic_pointer_cast<PreorderDeliveryTypeViewController>(c) != nullptr; }},
        {"Filter elements opens the product filter with no category and no choice",
         [](const UIKitView& v) { return v.btnFilterElements(); },
         [](const auto& c) {
             const auto filter = std::dynamic_pointer_cast<ProductFilterViewController>(c);
             const auto model = filter ? std::dynamic_pointer_cast<ProductFilterViewModel>(filter->viewModel()) : nullptr;
             // The module's input is read instead of the screen, since no answer from the server
             // will arrive to show there. Both values must be empty for the row to pass.
             return model && !model->moduleInput().category.value() && !model->moduleInput().filter.value();
         }},
        {"Select user filters lists the sets of the category 123",
         [](const UIKitView& v) { return v.btnUserFilters(); },
         [](const auto& c) {
             const auto list = std::dynamic_pointer_cast<UserFilterListViewController>(c);
             const auto model = list ? std::dynamic_pointer_cast<UserFilterListViewModel>(list->viewModel()) : nullptr;
             return model && model->moduleInput().categoryId.value() == "123";
         }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        tapOnRoot(route.button(rootView()));
        // Fatal, because the next lines index the stack and the pop counts on a controller above
        // the root.
        ASSERT_EQ(navigation->viewControllers().size(), 2u);
        EXPECT_EQ(navigation->viewControllers()[0], rootController);
        EXPECT_TRUE(route.isExpected(navigation->topViewController()));
        // Brings the root back for the next row. Without it the next tap would aim at a covered
        // button and the depth would no longer be 2.
        navigation->popViewController(false);
        finishTransition();
    }
}

TEST_F(UIKitCoordinatorTest, RepeatedTapsBuildANewModuleEachTime) {
    startShowcase();
    // A tap while a push runs lands on nothing, so the second event comes from the root's output directly.
    tapOnRoot(rootView().btnOtherElements());
    rootController->viewModel()->commands().otherElements.accept(rx::Unit{});
    finishTransition();
    const auto& stack = navigation->viewControllers();
    // The root, the demo opened by the tap and the demo opened by the direct event.
    ASSERT_EQ(stack.size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<UIKitOtherElementsViewController>(stack[1]));
    EXPECT_TRUE(std::dynamic_pointer_cast<UIKitOtherElementsViewController>(stack[2]));
    EXPECT_NE(stack[1], stack[2]);
}

TEST_F(UIKitCoordinatorTest, ThePromotionListReplacesTheStackAndAChosenPromotionOpensItsCardOnTop) {
    startShowcase();
    // Taken while the root is alive. After the reset below drops the fixture's own reference,
    // expired() tells whether anything else still holds the old root.
    std::weak_ptr<UIKitViewController> weakRoot = rootController;
    tapOnRoot(rootView().btnPromotionFlow());
    rootController.reset();
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    const auto list = std::dynamic_pointer_cast<PromotionListViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_TRUE(weakRoot.expired());

    corvel::Promotion chosen;
    chosen.id = "p7";
    chosen.title = "Скидка на кирпич";
    // With the server silent the list has no row to select, so a made-up promotion is sent
    // straight through the output that a choice would use.
    std::dynamic_pointer_cast<PromotionListViewModel>(list->viewModel())->moduleOutput().promotion.accept(chosen);
    finishTransition();
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(navigation->viewControllers()[0], list);
    const auto card = std::dynamic_pointer_cast<PromotionViewController>(navigation->topViewController());
    ASSERT_TRUE(card);
    // The whole promotion is compared, not just its id, so the card must receive it unchanged.
    EXPECT_EQ(std::dynamic_pointer_cast<PromotionViewModel>(card->viewModel())->moduleInput().promotion.value(), chosen);
}

TEST_F(UIKitCoordinatorTest, AReleasedCoordinatorRoutesNothingAndItsRootGoesWithTheStack) {
    startShowcase();
    std::weak_ptr<UIKitCoordinator> weakCoordinator = coordinator;
    // Capturing starts before anything is released, so the messages of both the coordinator and
    // the view model fall within it.
    platform::ScopedLogCapture log;
    // The child list and the fixture each hold the coordinator, so both have to let go before it
    // can die.
    removeChildCoordinator(*navigation, coordinator.get());
    coordinator.reset();
    EXPECT_TRUE(weakCoordinator.expired());
    EXPECT_TRUE(log.contains("\U0001F480UIKitCoordinator dead"));

    // The root is still on the stack and takes the tap, but nobody listens to its output any more,
    // so the depth stays at 1.
    tapOnRoot(rootView().btnButtons());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    std::weak_ptr<UIKitViewController> weakRoot = rootController;
    std::weak_ptr<UIKitViewModelProtocol> weakViewModel = rootController->viewModel();
    rootController.reset();
    // The stack is the last holder of the root; putting another controller in its place releases
    // the root and, with it, the view model.
    navigation->setViewControllers({uikit::UIViewController::create()}, false);
    finishTransition();
    EXPECT_TRUE(weakRoot.expired());
    EXPECT_TRUE(weakViewModel.expired());
    EXPECT_TRUE(log.contains("\U0001F480UIKitViewModel dead"));
}

using UIKitCoordinatorDeathTest = UIKitCoordinatorTest;

// gtest runs suites whose names end in DeathTest ahead of the others, and the block runs in a
// child process, so the stop does not end this one. The route fails because the coordinator does
// not keep its navigation controller alive: once lonely is reset, showUIKit() has nowhere to go.
TEST_F(UIKitCoordinatorDeathTest, ARouteWithoutItsNavigationControllerStopsTheProgram) {
    EXPECT_DEATH(
        {
            auto lonely = uikit::UINavigationController::create();
            const auto orphan = UIKitCoordinator::create(lonely);
            lonely.reset();
            orphan->showUIKit();
        },
        "UIKitCoordinator has no container");
}

}  // namespace
