/*
 * Runs the side menu's coordinator over a navigation container and follows it from opening to
 * release. A test opens the menu, taps entries or closes it, and then checks the menu's own
 * navigation stack, the panel's animation and the number of finish events. The fixture holds the
 * coordinator and the menu's controller weakly, so an expired pointer shows that closing let go of
 * the whole flow. Timing matters throughout: the slide takes 0.3 s, and stopping the clock inside
 * it tells a closing menu from a closed one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/WebDocument/WebInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Contacts/ContactsViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/tests/SideMenuScreenTest.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "platform/core/RunLoop.h"
#include "platform/render/WindowRenderer.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace {

using namespace std::chrono_literals;

// The menu opened over a screen of the main flow, as the catalogue opens it: its coordinator in the root
// container's child list, removed again when it finishes.
class MenuCoordinatorTest : public SideMenuScreenTest {
protected:
    // The contacts screen asks the network for its cities, so the answer has to be there before
    // that entry is tapped.
    MenuCoordinatorTest() { network->answer(halden::Operation::getContacts, json(twoCities)); }

    // Opens the menu and lets its panel slide in.
    void openMenu() {
        startMenu();
        settle(1s);
    }
    // Opens the menu; its panel starts sliding in.
    void startMenu() {
        auto menu = MenuCoordinator::create(navigation);
        // Only a weak pointer is kept. Once this method returns, the local strong one is gone and
        // the coordinator lives on through the child list.
        coordinator = menu;
        // The closure captures the coordinator weakly: the bag keeps the closure until the test
        // ends, and a strong capture would keep a finished coordinator alive with it. The
        // subscription is made before start(), so no finish can slip by uncounted.
        menu->output.finish.asObservable()
            .subscribe([this, weak = coordinator](rx::Unit) {
                // Counted before the pointer is locked, so a finish coming after the coordinator's
                // release would still show up in the tests that expect exactly one.
                ++finishes;
                if (const auto finished = weak.lock()) removeChildCoordinator(*navigation, finished.get());
            })
            .disposed(bag);
        menu->start();
        // The menu's screen is the root of the container the coordinator made for itself, and
        // further screens are pushed above it.
        menuController = std::dynamic_pointer_cast<SideMenuViewController>(menu->subContainer()->viewControllers().front());
    }
    // Valid only while the menu is open: after the release lock() gives null, and this would
    // dereference it.
    std::shared_ptr<SideMenuView> menuView() const { return menuController.lock()->customView(); }
    // Rows in use here are 0 for contacts, 1 for the rules and 3 for feedback. The menu has to be
    // the visible screen.
    void tapEntry(int row) {
        driver.select(menuView()->tvMenu(), {0, row});
        settle(1s);
    }
    // The animation that moves the panel, while it runs.
    std::optional<uikit::UIViewAnimation> panelSlide() const {
        // The panel is recognised by its centre being animated; the dimmer's fade alone would not
        // match. The result is empty when nothing moves the panel, so ask right after the action
        // that starts the slide.
        for (const auto& animation : uikit::UIView::runningAnimations())
            if (animation.animates(*menuView()->contentView(), uikit::AnimatableProperty::center)) return animation;
        return std::nullopt;
    }
    // Runs the clock to `time`, with layout and commits.
    void runTo(platform::TimePoint time) {
        // The driver advances by a duration, so the absolute time is turned into the distance from
        // now. It must not lie in the past.
        driver.advance(time - platform::RunLoop::main().now());
        window->layoutIfNeeded();
    }
    // Looks at the menu's own stack, not at the navigation container the menu is presented over.
    // The coordinator must still be alive.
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
    // This style leaves the presenting screen in place beneath, which is what shows through the
    // dimmer.
    EXPECT_EQ(coordinator.lock()->subContainer()->modalPresentationStyle(),
              uikit::UIViewController::ModalPresentationStyle::overCurrentContext);
    EXPECT_EQ(menuView()->contentView()->frame().minX(), SideMenuView::panelLeft);
    EXPECT_DOUBLE_EQ(menuView()->btnOverlay()->alpha(), 0.6);
    EXPECT_EQ(menuView()->tvMenu()->numberOfRows(0), 4);
    EXPECT_SCREENSHOT(*window, "side-menu");
}

// Both ways one animation of 0.3 s moves the whole panel and fades the dimmer; halfway through (the timing curve
// is symmetric) each has gone half its way, and the screen shows the panel's edge there.
TEST_F(MenuCoordinatorTest, ThePanelSlidesWholeTogetherWithTheDimmerInAndOut) {
    // The panel's left edge travels between panelLeft (open) and screenWidth (closed), so the
    // middle is their average. If those were 90 and 390, the edge would be at 240 halfway and the
    // panel 300 wide.
    const uikit::CGFloat halfway = (SideMenuView::panelLeft + screenWidth) / 2;
    const uikit::CGFloat panelWidth = screenWidth - SideMenuView::panelLeft;
    // Two sample points, 40 to either side of the edge at half time: one falls on the dimmed
    // screen, the other on the white panel.
    const uikit::CGPoint beside{halfway - 40, 600}, onThePanel{halfway + 40, 600};
    // Taken before the menu opens, as the undimmed colour to compare with. At scale 1 a point is
    // one pixel, so the coordinates can be used as they are.
    const QColor beneath = render::renderWindow(*window, 1).pixelColor(int(beside.x), int(beside.y));
    struct Slide {
        std::string name;
        std::function<void()> begin;
        uikit::CGFloat endLeft;
        uikit::CGFloat endAlpha;
    };
    // The order counts: "out" taps the close button of the menu that "in" has left open.
    const std::vector<Slide> slides{
        {"in", [&] { startMenu(); }, SideMenuView::panelLeft, 0.6},
        {"out", [&] { driver.tap(menuView()->btnClose()); }, screenWidth, 0},
    };
    for (const auto& slide : slides) {
        SCOPED_TRACE(slide.name);
        slide.begin();
        // Fetched after begin(), since for "in" the menu does not exist earlier. The strong
        // pointer keeps the view readable at the end of "out", even once the menu is being taken
        // down.
        const auto view = menuView();
        const auto animation = panelSlide();
        ASSERT_TRUE(animation) << "the panel does not slide";
        EXPECT_DOUBLE_EQ(animation->duration, 0.3);
        EXPECT_TRUE(animation->animates(*view->btnOverlay(), uikit::AnimatableProperty::alpha))
            << "the dimmer fades in the panel's animation";

        // Half of the 0.3 s, counted from the animation's own start time and not from the moment
        // of the tap.
        runTo(animation->startTime + 150ms);
        // The presentation holds the values on screen during an animation; the view's own frame
        // already has the final ones.
        const auto shown = view->contentView()->presentation().frame();
        EXPECT_NEAR(shown.minX(), halfway, 0.5);
        EXPECT_DOUBLE_EQ(shown.width(), panelWidth) << "the panel slides whole";
        // Half of 0.6 in either direction, so the same value is right for "in" and "out".
        EXPECT_NEAR(view->btnOverlay()->presentation().alpha, 0.3, 0.005);
        const QImage pixels = render::renderWindow(*window, 1);
        EXPECT_EQ(pixels.pixelColor(int(onThePanel.x), int(onThePanel.y)), QColor(Qt::white));
        const QColor dimmed = pixels.pixelColor(int(beside.x), int(beside.y));
        // The dimmer's #231F20 at 0.3 over what the screen beneath shows.
        EXPECT_NEAR(dimmed.red(), beneath.red() * 0.7 + 0x23 * 0.3, 3);
        // Over a white screen beneath, blue would be 255 * 0.7 + 32 * 0.3 = 188.1. The tolerance
        // of 3 leaves room for rounding and for a small deviation in the dimmer's alpha.
        EXPECT_NEAR(dimmed.blue(), beneath.blue() * 0.7 + 0x20 * 0.3, 3);
        EXPECT_EQ(finishes, 0);

        // One millisecond past the end, so the slide is complete and the final values can be
        // compared exactly.
        runTo(animation->startTime + 301ms);
        EXPECT_DOUBLE_EQ(view->contentView()->presentation().frame().minX(), slide.endLeft);
        EXPECT_DOUBLE_EQ(view->btnOverlay()->presentation().alpha, slide.endAlpha);
    }
    settle(1s);
    // Opening reports nothing, so the two slides together make one finish.
    EXPECT_EQ(finishes, 1);
}

TEST_F(MenuCoordinatorTest, ClosingSlidesThePanelOutThenDismissesReportsOnceAndReleasesTheFlow) {
    openMenu();
    driver.tap(menuView()->btnClose());
    // Half of the slide: the menu must neither report nor be dismissed until the panel is out.
    settle(150ms);
    EXPECT_EQ(finishes, 0) << "the panel is still sliding out";
    EXPECT_TRUE(navigation->presentedViewController());

    settle(1s);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(navigation->presentedViewController());
    // The test itself holds no strong reference to the menu, so both pointers expire only if the
    // flow has no leftover owner, such as a closure capturing itself.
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
    // The point is in the dimmer's own coordinates, near its left edge and beside the panel, so
    // the dimmer takes the tap and starts the closing.
    driver.tap(menuView()->btnOverlay(), {10, 400});
    settle(100ms);
    // What a swipe during the slide-out does: the panel is asked back in.
    menuController.lock()->isExpanded().accept(true);
    settle(1s);

    // The interrupted slide-out must not count as a close. If its end were taken for one, the menu
    // would be dismissed while the panel comes back in.
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(menuView()->contentView()->frame().minX(), SideMenuView::panelLeft);
}

TEST_F(MenuCoordinatorTest, ContactsAndFeedbackOpenInsideTheMenuAndBackReturnsToIt) {
    openMenu();
    tapEntry(0);
    EXPECT_TRUE(std::dynamic_pointer_cast<ContactsViewController>(top()));

    // The pop uncovers the menu again, and it needs to settle before its list can take the next
    // tap.
    coordinator.lock()->subContainer()->popViewController(false);
    settle(1s);
    tapEntry(3);
    EXPECT_TRUE(std::dynamic_pointer_cast<FeedbackViewController>(top()));
}

TEST_F(MenuCoordinatorTest, TheRulesOpenAsADocumentWhoseBackButtonPopsIt) {
    corvel::GlobalSetting setting;
    setting.infoPartition1 = "/docs/rules.html";
    // The address of the rules comes from the settings, so they are filled before the entry is
    // tapped.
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

// The menu's screen appears twice here, on opening and again after the pop. Work repeated on each
// appearance, such as subscribing to the close button, would show up as a second finish.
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
    // The first coordinator has left the child list and only the new one is in it, while the
    // single finish belongs to the first menu.
    EXPECT_EQ(childCoordinators(*navigation)->size(), 1u);
    EXPECT_EQ(finishes, 1);
}

// Anywhere on the panel: over its close button, its logo and its list (which scrolls up and down).
TEST_F(MenuCoordinatorTest, ASwipeToTheRightAnywhereOnTheMenuClosesIt) {
    // The views are looked up by function because each round has a new menu, and none exists yet
    // when this table is made.
    const struct {
        const char* name;
        std::function<std::shared_ptr<uikit::UIView>(const SideMenuView&)> where;
    } places[] = {
        {"close button", [](const SideMenuView& view) { return view.btnClose(); }},
        {"logo", [](const SideMenuView& view) { return view.imgLogo(); }},
        {"list below the entries", [](const SideMenuView& view) { return view.tvMenu(); }},
        {"first entry", [](const SideMenuView& view) { return view.tvMenu()->cellForRow({0, 0}); }},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        openMenu();
        const auto swiped = place.where(*menuView());
        ASSERT_TRUE(swiped);
        driver.swipe(swiped, uikit::UISwipeDirection::right);
        settle(1s);
        // Checked in each round: a menu that failed to close would otherwise be covered by the
        // next one.
        EXPECT_TRUE(coordinator.expired());
    }
    // One finish for each of the four places, so no swipe closed its menu twice.
    EXPECT_EQ(finishes, 4);
}

}  // namespace
