/*
 * Drives the quantity pop-up with simulated taps, swipes, Escape and elapsed time. Each test opens
 * it through the fixture over a screen that fills the root controller's view, and the fixture
 * counts the requests to close without acting on them. The tests cover where the input and the
 * dimmer are placed, what asks to close, what stops at closing, and what happens when the owner
 * drops the pop-up.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputPopUp.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/input/Escape.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using namespace std::chrono_literals;
using corvel::Decimal;
using SwipeArea = CountInputPopUp::SwipeArea;

// A screen inside the app's root controller, as the product lists and the card lie under the tab bar.
class CountInputPopUpTest : public KitTestCase {
protected:
    // The screen fills the root view but is a view of its own, so a test can tell which of the two
    // a part of the pop-up was added to.
    void SetUp() override {
        KitTestCase::SetUp();
        window->setRootViewController(root);
        root->view()->addSubview(screen);
        screen->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
        layout();
    }
    // Opens with 2 in a single unit of size 1, so the number shown equals the count in base units.
    std::shared_ptr<CountInputPopUp> show(SwipeArea swipeArea = SwipeArea::input) {
        auto popUp = CountInputPopUp::show(
            {.screen = screen,
             .count = Decimal(2),
             .measureUnits = {{.id = "m", .pluralTitle = std::nullopt, .shortTitle = "м", .count = Decimal(1)}},
             .swipeArea = swipeArea});
        // Opening can yield nothing, so the result is checked before use. The subscription goes
        // into the pop-up's own bag and ends with it.
        if (popUp) popUp->closeRequested().subscribe([this](rx::Unit) { ++closeRequests; }).disposed(popUp->bag());
        layout();
        return popUp;
    }

    std::shared_ptr<uikit::UIViewController> root = uikit::UIViewController::create();
    std::shared_ptr<uikit::UIView> screen = uikit::UIView::create();
    // Belongs to the fixture, so it adds up over all pop-ups opened in one test unless it is
    // reset.
    int closeRequests = 0;
};

TEST_F(CountInputPopUpTest, TheInputRidesOnTheKeyboardOverTheRootViewAndTheDimmerCoversTheScreen) {
    // Set before opening, because the field takes the focus as the pop-up opens and the input's
    // position depends on this height.
    driver.setKeyboardHeight(300);
    const auto popUp = show();
    ASSERT_TRUE(popUp);
    EXPECT_EQ(popUp->dimmer()->superview(), screen);
    EXPECT_EQ(popUp->input()->superview(), root->view());
    EXPECT_TRUE(popUp->input()->tfInput()->tfInput()->isFirstResponder());
    // The input's lower edge sits 300 points above the bottom of the root view, right on the
    // keyboard.
    EXPECT_EQ(popUp->input()->frame().maxY(), root->view()->bounds().height() - 300);
    EXPECT_EQ(popUp->input()->countRelay().value(), Decimal(2));
    driver.advance(300ms);
    EXPECT_EQ(popUp->dimmer()->alpha(), 1);

    // Without a root controller the input has no parent, and opening must return an empty pointer.
    window->setRootViewController(nullptr);
    EXPECT_FALSE(CountInputPopUp::show({.screen = screen, .count = Decimal(1), .measureUnits = {}}))
        << "no root view to lie on";
}

TEST_F(CountInputPopUpTest, ATapOnTheDimmerASwipeDownOnItsAreaEscapeOrAConfirmedQuantityAsksToClose) {
    // One way to act on an open pop-up, with the swipe area it is opened with and the number of
    // close requests that must follow.
    struct Case {
        const char* name;
        SwipeArea swipeArea;
        std::function<void(uikit::TestDriver&, CountInputPopUp&)> act;
        int closeRequests;
    };
    // The same swipe on the dimmer gives 0 requests when the area is the input and 1 when it is
    // the dimmer or the root view.
    const std::vector<Case> cases = {
        {"a tap on the dimmer", SwipeArea::input,
         [](auto& driver, auto& popUp) { driver.tap(popUp.dimmer(), {20, 20}); }, 1},
        {"a swipe down on the input", SwipeArea::input,
         [](auto& driver, auto& popUp) { driver.swipe(popUp.input(), uikit::UISwipeDirection::down); }, 1},
        {"a swipe down on the dimmer of a pop-up closed from the input", SwipeArea::input,
         [](auto& driver, auto& popUp) { driver.swipe(popUp.dimmer(), uikit::UISwipeDirection::down); }, 0},
        {"a swipe down on the dimmer", SwipeArea::dimmer,
         [](auto& driver, auto& popUp) { driver.swipe(popUp.dimmer(), uikit::UISwipeDirection::down); }, 1},
        {"a swipe down anywhere on the root view", SwipeArea::rootView,
         [](auto& driver, auto& popUp) { driver.swipe(popUp.dimmer(), uikit::UISwipeDirection::down); }, 1},
        {"Escape while the field is edited", SwipeArea::input,
         [this](auto&, auto& popUp) {
             // A failed ASSERT returns from this lambda only; the loop still goes on to compare
             // the count of requests.
             ASSERT_TRUE(popUp.input()->tfInput()->tfInput()->isFirstResponder());
             uikit::performEscape(*window);
         },
         1},
        {"a confirmed quantity, 100 ms later", SwipeArea::input,
         [](auto& driver, auto& popUp) {
             driver.tap(popUp.input()->tfInput()->btnOk());
             // These 99 ms and the 1 ms the loop adds after each action make up the 100 ms delay,
             // so the request is missing here and present at the check.
             driver.advance(99ms);
             EXPECT_EQ(popUp.isOpen(), true) << "not before";
         },
         1},
    };
    // A low keyboard leaves the middle of the dimmer, where a swipe on it starts, clear of the input.
    driver.setKeyboardHeight(100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter is shared by the cases; without the reset a request from one would count in
        // the next.
        closeRequests = 0;
        const auto popUp = show(c.swipeArea);
        // Lets the opening animation run out before the action.
        driver.advance(300ms);
        c.act(driver, *popUp);
        driver.advance(1ms);
        EXPECT_EQ(closeRequests, c.closeRequests);
    }
}

TEST_F(CountInputPopUpTest, ClosingEndsItsSubscriptionsThenTheViewsFadeAndLeave) {
    const auto popUp = show();
    driver.advance(300ms);
    std::vector<Decimal> confirmed;
    // Tied to the pop-up's bag, as an owner would do it, so closing has to end it.
    popUp->confirmedCount().subscribe([&](const Decimal& count) { confirmed.push_back(count); }).disposed(popUp->bag());

    popUp->close();
    EXPECT_FALSE(popUp->isOpen());
    EXPECT_FALSE(popUp->input()->tfInput()->tfInput()->isFirstResponder()) << "the keyboard goes down at once";
    // The event goes straight to the button, so the result does not depend on whether a touch
    // could still hit the closing view.
    popUp->input()->tfInput()->btnOk()->sendActions(uikit::UIControl::Event::touchUpInside);
    EXPECT_TRUE(confirmed.empty()) << "nothing the owner tied to the pop-up runs after closing";
    uikit::performEscape(*window);
    EXPECT_EQ(closeRequests, 0) << "a closing pop-up has no way out left";
    EXPECT_EQ(popUp->dimmer()->superview(), screen) << "still fading";

    // Once the fade time has passed, both views must have left their different parents.
    driver.advance(300ms);
    EXPECT_EQ(popUp->dimmer()->superview(), nullptr);
    EXPECT_EQ(popUp->input()->superview(), nullptr);
}

// The input lies in the window, outside its owner's screen: an owner that goes (a logout replaces every screen)
// takes it along at once.
TEST_F(CountInputPopUpTest, AnOpenPopUpGoesWithItsOwner) {
    auto popUp = show();
    // Weak pointers show that the views are destroyed, not just taken off the screen.
    const std::weak_ptr<CountInputView> input = popUp->input();
    const std::weak_ptr<uikit::UIView> dimmer = popUp->dimmer();
    // Drops the test's only strong reference without calling close or advancing time, so the
    // removal cannot rely on the fade.
    popUp.reset();
    EXPECT_TRUE(input.expired());
    EXPECT_TRUE(dimmer.expired());
    for (const auto& subview : root->view()->subviews()) EXPECT_FALSE(std::dynamic_pointer_cast<CountInputView>(subview));
}

}  // namespace
