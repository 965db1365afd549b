#include <gtest/gtest.h>

#include <chrono>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuScreenTest.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

using namespace std::chrono_literals;

// The menu opened over a screen of the main flow, as the catalogue opens it: its coordinator in the root
// container's child list, removed again when it finishes.
class MenuCoordinatorTest : public SideMenuScreenTest {
protected:
    MenuCoordinatorTest() { network->answer(halden::Operation::getContacts, json(twoCities)); }

    void openMenu() {
        auto menu = MenuCoordinator::create(navigation);
        coordinator = menu;
        menu->output.finish.asObservable()
            .subscribe([this, weak = coordinator](rx::Unit) {
                ++finishes;
                if (const auto finished = weak.lock()) removeChildCoordinator(*navigation, finished.get());
            })
            .disposed(bag);
        menu->start();
        settle(1s);
        menuController = std::dynamic_pointer_cast<SideMenuViewController>(menu->subContainer()->viewControllers().front());
    }
    std::shared_ptr<SideMenuView> menuView() const { return menuController.lock()->customView(); }
    void tapEntry(int row) {
        driver.select(menuView()->tvMenu(), {0, row});
        settle(1s);
    }
    std::shared_ptr<uikit::UIViewController> top() const { return coordinator.lock()->subContainer()->topViewController(); }

    std::weak_ptr<MenuCoordinator> coordinator;
    std::weak_ptr<SideMenuViewController> menuController;
    int finishes = 0;
    rx::DisposeBag bag;
};

TEST_F(MenuCoordinatorTest, TheMenuSlidesInOverTheScreenItWasOpenedFrom) {
    openMenu();
    ASSERT_FALSE(coordinator.expired());
    EXPECT_EQ(navigation->presentedViewController(), coordinator.lock()->subContainer());
    EXPECT_EQ(coordinator.lock()->subContainer()->modalPresentationStyle(),
              uikit::UIViewController::ModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(menuView()->contentView()->frame().minX(), SideMenuView::panelLeft);
    EXPECT_DOUBLE_EQ(menuView()->btnOverlay()->alpha(), 0.6);
    EXPECT_EQ(menuView()->tvMenu()->numberOfRows(0), 4);
    EXPECT_SCREENSHOT(*window, "side-menu");
}

TEST_F(MenuCoordinatorTest, ClosingSlidesThePanelOutThenDismissesReportsOnceAndReleasesTheFlow) {
    openMenu();
    driver.tap(menuView()->btnClose());
    settle(150ms);
    EXPECT_EQ(finishes, 0) << "the panel is still sliding out";
    EXPECT_TRUE(navigation->presentedViewController());

    settle(1s);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(coordinator.expired());
    EXPECT_TRUE(menuController.expired());
}

TEST_F(MenuCoordinatorTest, EscapeClosesTheMenuAsItsCloseButtonDoes) {
    openMenu();
    EXPECT_TRUE(uikit::performEscape(*window));
    settle(1s);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(navigation->presentedViewController());
}

TEST_F(MenuCoordinatorTest, ASecondToggleReversesTheSlideOutAndTheMenuStaysOpen) {
    openMenu();
    driver.tap(menuView()->btnOverlay(), {10, 400});
    settle(100ms);
    // What a swipe during the slide-out does: the panel is asked back in.
    menuController.lock()->isExpanded().accept(true);
    settle(1s);

    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(menuView()->contentView()->frame().minX(), SideMenuView::panelLeft);
}

TEST_F(MenuCoordinatorTest, ContactsAndFeedbackOpenInsideTheMenuAndBackReturnsToIt) {
    openMenu();
    tapEntry(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<ContactsViewController>(top()));

    coordinator.lock()->subContainer()->popViewController(false);
    settle(1s);
    tapEntry(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<FeedbackViewController>(top()));
}

TEST_F(MenuCoordinatorTest, TheRulesOpenAsADocumentWhoseBackButtonPopsIt) {
    corvel::GlobalSetting setting;
    setting.infoPartition1 = "/docs/rules.html";
    resolve<GlobalSettingsService>()->settingsRelay.accept(setting);
    openMenu();

    tapEntry(1);
    const auto document = std::dynamic_pointer_cast<WebInfoViewController>(top());
    ASSERT_TRUE(document);
    // The page itself cannot load here: the document's back command stands for its back button.
    document->viewModel()->commands().back.accept({});
    settle(1s);

    EXPECT_EQ(top(), menuController.lock());
}

TEST_F(MenuCoordinatorTest, AMenuShownAgainAfterAScreenWasPoppedClosesOnce) {
    openMenu();
    tapEntry(0);
    coordinator.lock()->subContainer()->popViewController(false);
    settle(1s);

    driver.tap(menuView()->btnClose());
    settle(1s);

    EXPECT_EQ(finishes, 1);
    EXPECT_TRUE(coordinator.expired());
}

TEST_F(MenuCoordinatorTest, EachOpeningHasACoordinatorOfItsOwn) {
    openMenu();
    driver.tap(menuView()->btnClose());
    settle(1s);
    openMenu();

    EXPECT_FALSE(coordinator.expired());
    EXPECT_EQ(childCoordinators(*navigation)->size(), 1u);
    EXPECT_EQ(finishes, 1);
}

TEST_F(MenuCoordinatorTest, ASwipeToTheRightClosesTheMenu) {
    openMenu();
    driver.swipe(menuView()->btnClose(), uikit::UISwipeDirection::right);
    settle(1s);
    EXPECT_EQ(finishes, 1);
}

}  // namespace
