/*
 * Drives controls, the picker wheel and gesture recognisers with simulated touches and checks what
 * they report. The driver makes whole gestures such as taps and pans, while TouchSequence moves
 * one finger step by step where the moments between matter. Recording views write their touch
 * methods and control events into a single log, so the tests can compare the order as well as the
 * content. Touches go to the view under the finger, then up through plain views to their
 * ancestors, and recognisers on the way may take them over. Values set from code are expected to
 * stay silent where the same change by a user is announced.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIPageControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;
using Event = UIControl::Event;

namespace {

// The events that RecordingButton::record listens to, with the words its log uses. An event left
// out of this table would go unnoticed by the tests.
const std::pair<Event, const char*> eventNames[] = {
    {Event::touchDown, "down"},           {Event::touchDragInside, "drag inside"},
    {Event::touchDragOutside, "drag outside"}, {Event::touchDragEnter, "enter"},
    {Event::touchDragExit, "exit"},       {Event::touchUpInside, "up inside"},
    {Event::touchUpOutside, "up outside"}, {Event::touchCancel, "cancel"},
    {Event::valueChanged, "value"},
};

// A button that records its control events and its touch methods.
class RecordingButton : public UIButton {
public:
    // The constructors are protected, so std::make_shared could not reach them, and the factory
    // calls new itself.
    template <class... Args>
    static std::shared_ptr<RecordingButton> create(Args&&... args) {
        return std::shared_ptr<RecordingButton>(new RecordingButton(std::forward<Args>(args)...));
    }
    // Shared by touch methods and control events, which shows how the two interleave.
    std::vector<std::string> log;

    // To be called once per button, as a second call would log each event twice. The actions keep
    // a raw pointer to the button, which owns them.
    void record() {
        for (const auto& [event, name] : eventNames) {
            const std::string text = name;
            addAction(event, [this, text] { log.push_back(text); });
        }
    }
    // Logs before it passes the touch on, so "touchesBegan" stands ahead of the "down" that the
    // base class sends. Without the base call there would be no control events at all.
    void touchesBegan(const UITouches& touches) override {
        log.push_back("touchesBegan");
        UIButton::touchesBegan(touches);
    }
    // Same order as above: the cancelled touch is logged first, then the "cancel" event that the
    // base class sends for it.
    void touchesCancelled(const UITouches& touches) override {
        log.push_back("touchesCancelled");
        UIButton::touchesCancelled(touches);
    }

protected:
    using UIButton::UIButton;
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        root->addSubview(button);
        button->record();
    }
    TestDriver driver;
    // Built with the driver, so it must stay declared after it.
    std::shared_ptr<UIWindow> root = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    std::shared_ptr<RecordingButton> button = RecordingButton::create(CGRect{100, 100, 100, 40});
};

TEST_F(ControlTest, TapSendsDownThenUpInside) {
    // The tap returns the view that it hit, which proves that the button and not the window
    // received it.
    EXPECT_EQ(driver.tap(button), button);
    EXPECT_EQ(button->log, (std::vector<std::string>{"touchesBegan", "down", "up inside"}));
    EXPECT_FALSE(button->isHighlighted());
}

// The button spans x 100 to 200 and y 100 to 140. The finger moves within it, then to y 300, which
// is 160 points below its edge and so sends the exit, then further outside, where the release
// counts as up outside.
TEST_F(ControlTest, DragOutAndReleaseSendsExitAndUpOutside) {
    TouchSequence touch(root, CGPoint{150, 120});
    EXPECT_TRUE(button->isHighlighted());
    touch.moveTo(CGPoint{160, 125});
    touch.moveTo(CGPoint{150, 300});  // beyond the 70-point margin
    EXPECT_FALSE(button->isHighlighted());
    touch.moveTo(CGPoint{150, 320});
    touch.end();
    EXPECT_EQ(button->log, (std::vector<std::string>{"touchesBegan", "down", "drag inside", "exit", "drag outside",
                                                     "up outside"}));
}

TEST_F(ControlTest, FingerWithinTheMarginStillCountsAsInside) {
    TouchSequence touch(root, CGPoint{150, 120});
    // The button ends at y 140, so y 200 is 60 points away and within the 70 points of tolerance.
    touch.moveTo(CGPoint{150, 200});  // 60 points below the button
    touch.end();
    EXPECT_EQ(button->log.back(), "up inside");
}

TEST_F(ControlTest, CancelledTouchSendsCancel) {
    {
        // The sequence is destroyed at the end of this block without end(), which cancels the
        // touch. The scope must close before the log is read.
        TouchSequence touch(root, CGPoint{150, 120});
    }
    EXPECT_EQ(button->log, (std::vector<std::string>{"touchesBegan", "down", "touchesCancelled", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());
}

// Disabling does not hide the control from touches: it is still the view hit and its touch method
// runs, but the base class sends no events and "down" is missing.
TEST_F(ControlTest, DisabledControlGetsTouchesButSendsNoEvents) {
    button->setEnabled(false);
    EXPECT_EQ(driver.tap(button), button);
    EXPECT_EQ(button->log, (std::vector<std::string>{"touchesBegan"}));
}

TEST_F(ControlTest, ActionsChangedDuringDeliveryTakeEffectSafely) {
    std::vector<std::string> calls;
    // Declared ahead of the first action, which captures it by reference and reads it at the tap,
    // after the real token has been stored.
    UIControl::Token second = 0;
    button->addAction(Event::touchUpInside, [&] {
        calls.push_back("first");
        // An action removed while its event is being delivered must not run any more, and one
        // added meanwhile waits for the next event. So the single tap calls just "first".
        button->removeAction(second);
        button->addAction(Event::touchUpInside, [&] { calls.push_back("added"); });
    });
    second = button->addAction(Event::touchUpInside, [&] { calls.push_back("second"); });
    driver.tap(button);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(ControlTest, TargetActionIsHeldWeakly) {
    struct Screen {
        int taps = 0;
        void onTap() { ++taps; }
    };
    auto screen = std::make_shared<Screen>();
    button->addTarget(screen, &Screen::onTap, Event::touchUpInside);
    driver.tap(button);
    EXPECT_EQ(screen->taps, 1);
    // addTarget keeps no ownership, so this destroys the target while its action is still
    // registered.
    screen.reset();
    driver.tap(button);  // the target is gone: nothing to call
}

TEST_F(ControlTest, SwitchAndPageControlChangeValueOnTap) {
    auto toggle = UISwitch::create();
    root->addSubview(toggle);
    int changes = 0;
    toggle->addAction(Event::valueChanged, [&] { ++changes; });
    driver.tap(toggle);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 1);
    // A change from code sends no valueChanged, so the count stays at the one from the tap.
    toggle->setOn(false);
    EXPECT_EQ(changes, 1);

    auto pages = UIPageControl::create();
    pages->setFrame({0, 400, 200, 30});
    pages->setNumberOfPages(3);
    root->addSubview(pages);
    // The control is 200 points wide: x 150 lies in its right half and moves one page on, x 20 in
    // the left half moves back. The second tap on the left stays at page 0 instead of going below
    // it.
    driver.tap(pages, {150, 15});
    EXPECT_EQ(pages->currentPage(), 1);
    driver.tap(pages, {20, 15});
    driver.tap(pages, {20, 15});
    EXPECT_EQ(pages->currentPage(), 0);
}

// In a stack the dots get the room their row needs, growing with the pages.
TEST(PageControlTest, TakesTheRoomOfItsDots) {
    auto stack = UIStackView::create();
    stack->setAxis(UILayoutAxis::vertical);
    stack->setAlignment(UIStackView::Alignment::center);
    auto pages = UIPageControl::create();
    stack->addArrangedSubview(pages);
    auto root = UIView::create(CGRect{0, 0, 320, 480});
    root->addSubview(stack);
    // No bottom or height is given, so the stack gets its height from the dots.
    stack->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    pages->setNumberOfPages(3);
    root->layoutIfNeeded();
    // The width grows by 16 points a page: 3 pages take 48 and 5 take 80, at the same height of
    // 26.
    EXPECT_EQ(pages->frame().size, (CGSize{48, 26}));
    pages->setNumberOfPages(5);
    // Changing the number of pages has to mark the layout as out of date, or this second pass
    // would leave the width at 48.
    root->layoutIfNeeded();
    EXPECT_EQ(pages->frame().size, (CGSize{80, 26}));
}

// Beside a label in a filled row the switch keeps its own size and the label takes the rest.
TEST(SwitchTest, KeepsItsSizeInARow) {
    auto row = UIStackView::create();
    row->setAxis(UILayoutAxis::horizontal);
    row->setAlignment(UIStackView::Alignment::fill);
    row->setDistribution(UIStackView::Distribution::fill);
    auto toggle = UISwitch::create();
    // A plain view stands in for the label. It has no size of its own, so the fill distribution
    // can stretch it freely.
    auto label = UIView::create();
    row->addArrangedSubview(toggle);
    row->addArrangedSubview(label);
    auto root = UIView::create(CGRect{0, 0, 320, 480});
    root->addSubview(row);
    row->makeConstraints([](ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    root->layoutIfNeeded();
    EXPECT_EQ(toggle->frame(), (CGRect{0, 0, 51, 31}));
    // The row is 320 wide, and 320 - 51 leaves 269. Its height of 31 comes from the switch, as the
    // row has no height constraint.
    EXPECT_EQ(label->frame(), (CGRect{51, 0, 269, 31}));
}

// A cell-like container that follows the touches of whatever lies inside it.
class TouchFollowingView : public UIView {
public:
    static std::shared_ptr<TouchFollowingView> create(CGRect frame) {
        return std::shared_ptr<TouchFollowingView>(new TouchFollowingView(frame));
    }

    std::vector<std::string> log;
    void touchesBegan(const UITouches& touches) override {
        // Writes the tag of the view that was hit, not of this container, so the log shows where a
        // touch came from.
        log.push_back("began on " + std::to_string(touches.front()->view()->tag()));
        // Passes the touch further up the chain, as a plain view would.
        UIView::touchesBegan(touches);
    }
    void touchesEnded(const UITouches& touches) override {
        log.push_back("ended");
        UIView::touchesEnded(touches);
    }

protected:
    using UIView::UIView;
};

TEST(ResponderChainTest, PlainViewsPassTouchesUpAndControlsKeepThem) {
    TestDriver driver;
    const auto window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    auto cell = TouchFollowingView::create(CGRect{0, 0, 375, 80});
    window->addSubview(cell);
    auto content = UIView::create(CGRect{0, 0, 375, 80});
    auto cargo = UIView::create(CGRect{10, 10, 200, 60});
    auto button = UIButton::create(CGRect{300, 10, 60, 60});
    cargo->setTag(7);
    cell->addSubview(content);
    content->addSubview(cargo);
    content->addSubview(button);

    // The point (50, 40) lies on the cargo view, which covers x 10 to 210 and y 10 to 70. The
    // touch climbs from there through the content view to the cell and still names the view with
    // tag 7.
    driver.tap(cell, {50, 40});
    EXPECT_EQ(cell->log, (std::vector<std::string>{"began on 7", "ended"}));
    cell->log.clear();
    // A control handles its touches itself and does not pass them on, so the cell hears nothing.
    driver.tap(button);
    EXPECT_TRUE(cell->log.empty());
}

TEST(PickerTest, OnlyTheUsersChoicesAreAnnounced) {
    TestDriver driver;
    const auto window = uikit::testing::shownWindow(driver, CGRect{0, 0, 390, 844});
    const auto picker = UIPickerView::create();
    window->addSubview(picker);
    std::vector<int> rows;
    picker->didSelectRow.add([&](int row, std::size_t) { rows.push_back(row); });
    picker->setTitles({"By title", "By price", "By promotion"});
    // Chosen from code, so it changes the selection without an announcement. The list later holds
    // just the row that the spin reached.
    picker->selectRow(1);
    EXPECT_EQ(picker->selectedRow(), 1);
    driver.spin(*picker, 2);
    EXPECT_EQ(picker->selectedRow(), 2);
    EXPECT_EQ(rows, (std::vector<int>{2}));
    // Row 2 no longer exists in the shorter list, so the selection falls back to row 0, and to -1
    // when no rows are left.
    picker->setTitles({"A"});
    EXPECT_EQ(picker->selectedRow(), 0);
    picker->setTitles({});
    EXPECT_EQ(picker->selectedRow(), -1);
}

// A person's turns of a six-row wheel that rests on row 2; rows sit 34 points apart at its middle (y 108 of
// 216) and closer together further out on the wheel.
TEST(PickerTest, DragsTapsTheMouseWheelAndStepsStopOnARowAndAnnounceIt) {
    struct Case {
        std::string name;
        std::function<void(TestDriver&, const std::shared_ptr<UIPickerView>&)> turn;
        int row;
        // The rows announced by this turn in order, empty when the wheel comes back to where it
        // was.
        std::vector<int> announced;
    };
    // Taps on the vertical middle line of the picker, so that only the height decides which row is
    // hit.
    const auto tapAt = [](CGFloat y) {
        return [y](TestDriver& driver, const std::shared_ptr<UIPickerView>& picker) {
            driver.tap(picker, {picker->bounds().midX(), y});
        };
    };
    // A negative distance moves the finger up and turns the wheel to later rows.
    const auto drag = [](CGFloat dy) {
        return [dy](TestDriver& driver, const std::shared_ptr<UIPickerView>& picker) { driver.pan(picker, {0, dy}); };
    };
    // Sends its distances one by one, as a wheel may announce several rows or need several turns
    // for one. Positive distances lead to later rows.
    const auto wheel = [](std::vector<CGFloat> distances) {
        return [distances](TestDriver&, const std::shared_ptr<UIPickerView>& picker) {
            for (const CGFloat distance : distances) picker->scrollWheel(distance);
        };
    };
    // All turns start from row 2. A drag of -78.2 points is 2.3 rows and rounds to 2, giving row
    // 4, while 13.6 points round to none. Wheel distances add up: 20 + 20 = 40 passes the 34 of
    // one row and moves once. The tap at y 45 is 63 points above the middle, short of two flat
    // rows (68), yet hits row 0 because outer rows are drawn closer. Results past either end stop
    // at 0 or 5.
    const std::vector<Case> cases = {
        {"a drag up by two rows and a bit snaps to the nearest", drag(-2.3 * 34), 4, {4}},
        // The wheel follows the finger from where the drag began, after the first few points.
        {"a drag down by a row and the slop", drag(34 + 10), 1, {1}},
        {"a drag short of half a row goes back", drag(-0.4 * 34), 2, {}},
        {"a drag far past the end stops on the last row", drag(-20 * 34), 5, {5}},
        {"a tap on the row below the middle", tapAt(141), 3, {3}},
        {"a tap two rows above, where the wheel draws them closer", tapAt(45), 0, {0}},
        {"a tap on the middle row", tapAt(108), 2, {}},
        {"a wheel notch each way", wheel({34, 34, -34}), 3, {3, 4, 3}},
        {"small wheel turns add up to a row", wheel({20, 20}), 3, {3}},
        {"turning back starts the left-over afresh", wheel({20, -20}), 2, {}},
        {"the wheel stops at the first row", wheel({-10 * 34}), 0, {0}},
        {"steps of the arrow keys", [](TestDriver&, const auto& picker) { picker->step(1); picker->step(1); }, 4, {3, 4}},
        {"a step beyond the end stays", [](TestDriver&, const auto& picker) { picker->step(-3); }, 0, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDriver driver;
        const auto window = uikit::testing::shownWindow(driver, CGRect{0, 0, 390, 844});
        const auto picker = UIPickerView::create();
        window->addSubview(picker);
        picker->setTitles({"A", "B", "C", "D", "E", "F"});
        // Set before the listener is added, so the list holds nothing but what the turn itself
        // announces.
        picker->selectRow(2);
        std::vector<int> announced;
        picker->didSelectRow.add([&](int row, std::size_t) { announced.push_back(row); });
        c.turn(driver, picker);
        EXPECT_EQ(picker->selectedRow(), c.row);
        EXPECT_EQ(announced, c.announced);
    }
}

// While the finger is down the wheel follows it, and what shows changes, without stopping on a row yet.
TEST(PickerTest, ADragTurnsWhatShowsBeforeItStops) {
    TestDriver driver;
    const auto window = UIWindow::create(CGRect{0, 0, 390, 844});
    // The handler draws nothing and takes no damage, which leaves it to the test to collect.
    window->setDisplayHandler([] {});
    window->makeKeyAndVisible();
    const auto picker = UIPickerView::create();
    window->addSubview(picker);
    picker->setTitles({"A", "B", "C"});
    std::vector<int> announced;
    picker->didSelectRow.add([&](int row, std::size_t) { announced.push_back(row); });
    driver.runUntilIdle();
    // Throws away the damage of the first display, so that what is found later comes from the
    // drag.
    window->takeDamage();

    TouchSequence touch(window, {100, 108});
    // Eight points do not count as a drag yet, so nothing may need redrawing.
    touch.moveTo({100, 100});
    driver.runUntilIdle();
    EXPECT_TRUE(window->takeDamage().empty()) << "within the slop";
    touch.moveTo({100, 80});
    // The finger is now 48 points above its start, about 1.4 rows. The wheel shows that, but the
    // selection stays at row 0 with no announcement until the finger lifts and it settles on row
    // 1.
    touch.moveTo({100, 60});
    driver.runUntilIdle();
    EXPECT_FALSE(window->takeDamage().empty());
    EXPECT_EQ(picker->selectedRow(), 0);
    EXPECT_TRUE(announced.empty());
    touch.end();
    EXPECT_EQ(picker->selectedRow(), 1);
    EXPECT_EQ(announced, (std::vector<int>{1}));
}

// Tap, swipe, pan and pinch recognisers on a container around a plain view and a button.
class GestureTest : public ::testing::Test {
protected:
    // record() is not called on the plain view, so its log holds touch methods and no control
    // events.
    void SetUp() override {
        root->addSubview(container);
        container->addSubview(plain);
        container->addSubview(button);
        button->addAction(Event::touchUpInside, [this] { log.push_back("button"); });
    }

    // Logs the name only in the recognised state, so other state changes do not add entries.
    // Returns the recogniser for tests that configure it further.
    std::shared_ptr<UITapGestureRecognizer> addTap(const std::shared_ptr<UIView>& view, const std::string& name) {
        auto tap = UITapGestureRecognizer::create();
        tap->addTarget([this, name](UIGestureRecognizer& r) {
            if (r.state() == UIGestureRecognizer::recognized) log.push_back(name);
        });
        view->addGestureRecognizer(tap);
        return tap;
    }

    TestDriver driver;
    // Declared ahead of the views, whose actions write to it, so it is destroyed after them.
    std::vector<std::string> log;
    std::shared_ptr<UIWindow> root = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    std::shared_ptr<UIView> container = UIView::create(CGRect{0, 0, 375, 400});
    std::shared_ptr<RecordingButton> plain = RecordingButton::create(CGRect{0, 0, 100, 100});
    std::shared_ptr<UIButton> button = UIButton::create(CGRect{200, 0, 100, 100});
};

TEST_F(GestureTest, RecognisedTapCancelsTheTouchedViewsTouches) {
    plain->setEnabled(false);  // a disabled control leaves single taps to its ancestors
    addTap(container, "container tap");
    driver.tap(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"container tap"}));
    // The touch reaches the view first. Once the tap is recognised the view gets a cancellation in
    // place of a normal end.
    EXPECT_EQ(plain->log, (std::vector<std::string>{"touchesBegan", "touchesCancelled"}));
}

TEST_F(GestureTest, TapThatKeepsTouchesLetsTheViewFinish) {
    plain->setEnabled(false);
    // The recogniser still fires, but the view's touch is no longer cancelled. Its normal end
    // leaves no entry, as RecordingButton does not log touchesEnded.
    addTap(container, "container tap")->setCancelsTouchesInView(false);
    driver.tap(plain);
    EXPECT_EQ(plain->log, (std::vector<std::string>{"touchesBegan"}));
    EXPECT_EQ(log, (std::vector<std::string>{"container tap"}));
}

// For an enabled button its own action beats a tap recogniser further up, but a recogniser on the
// button itself beats that action. The second log therefore has no "button", and the container's
// tap stays silent too.
TEST_F(GestureTest, ButtonTapWinsOverAncestorsTapButNotItsOwn) {
    addTap(container, "container tap");
    driver.tap(button);
    EXPECT_EQ(log, (std::vector<std::string>{"button"}));

    log.clear();
    addTap(button, "own tap");
    driver.tap(button);
    EXPECT_EQ(log, (std::vector<std::string>{"own tap"}));
}

TEST_F(GestureTest, OnlyOneRecogniserWinsUnlessTheyRecogniseTogether) {
    plain->setEnabled(false);
    // Both recognisers match the same tap. By default the one on the inner view wins and the outer
    // one fails.
    addTap(plain, "inner tap");
    auto outer = addTap(container, "outer tap");
    driver.tap(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"inner tap"}));

    log.clear();
    auto policy = GestureRecognizerDelegatePolicy::create();
    policy->simultaneousRecognition = [](UIGestureRecognizer&, UIGestureRecognizer&) { return true; };
    // The consent of one delegate is enough: the inner recogniser has none, and both now fire, the
    // inner one first.
    outer->setDelegate(policy);
    driver.tap(plain);
    EXPECT_EQ(log, (std::vector<std::string>{"inner tap", "outer tap"}));
}

TEST_F(GestureTest, DelegateDecidesWhichTouchesARecogniserSees) {
    auto tap = addTap(container, "container tap");
    auto policy = GestureRecognizerDelegatePolicy::create();
    policy->touchReception = [this](UIGestureRecognizer&, const UITouch& touch) {
        // Refuses touches that begin on the button or inside it, before the recogniser takes part
        // at all.
        return !touch.view()->isDescendant(*button);
    };
    tap->setDelegate(policy);
    // Both buttons end at y 100, so this point lies on the bare container.
    driver.tap(container, {50, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"container tap"}));
    // An enabled button would beat the container's tap anyway. Disabled, it leaves the delegate as
    // the thing that keeps the log at one entry.
    button->setEnabled(false);
    driver.tap(button);
    EXPECT_EQ(log, (std::vector<std::string>{"container tap"}));
}

TEST_F(GestureTest, DisabledRecogniserSeesNothing) {
    auto tap = addTap(container, "container tap");
    // Stays attached to the container but takes no part in the tap.
    tap->setEnabled(false);
    driver.tap(container, {50, 300});
    EXPECT_TRUE(log.empty());
}

TEST_F(GestureTest, SwipeRecognisesItsDirectionsOnly) {
    auto swipe = UISwipeGestureRecognizer::create();
    swipe->setDirection(UISwipeDirection::down | UISwipeDirection::left);
    int swipes = 0;
    // Adds 1 for the recognised state and 0 for others, so it counts swipes and not state changes.
    swipe->addTarget([&](UIGestureRecognizer& r) { swipes += r.state() == UIGestureRecognizer::recognized; });
    container->addGestureRecognizer(swipe);
    // The directions outside the set go first, while the count must still be 0; each of the two
    // allowed ones then adds one.
    driver.swipe(container, UISwipeDirection::right);
    driver.swipe(container, UISwipeDirection::up);
    EXPECT_EQ(swipes, 0);
    driver.swipe(container, UISwipeDirection::down);
    driver.swipe(container, UISwipeDirection::left);
    EXPECT_EQ(swipes, 2);
}

TEST_F(GestureTest, PanReportsTranslationThroughItsStates) {
    auto pan = UIPanGestureRecognizer::create();
    std::vector<UIGestureRecognizer::State> states;
    CGPoint last;
    // Captures the recogniser by reference. A copy of the shared pointer inside its own action
    // would make it keep itself alive.
    pan->addTarget([&](UIGestureRecognizer& r) {
        states.push_back(r.state());
        last = pan->translation(container.get());
    });
    container->addGestureRecognizer(pan);
    driver.pan(container, {0, 120});
    // At least one report each for began, changed and ended; this guards the element accesses
    // below.
    ASSERT_GE(states.size(), 3u);
    EXPECT_EQ(states.front(), UIGestureRecognizer::State::began);
    EXPECT_EQ(states[1], UIGestureRecognizer::State::changed);
    EXPECT_EQ(states.back(), UIGestureRecognizer::State::ended);
    // The last report covers the full 120 points of the movement, including the part before the
    // pan was recognised.
    EXPECT_EQ(last, (CGPoint{0, 120}));
    // After it has ended the recogniser is ready for a new gesture.
    EXPECT_EQ(pan->state(), UIGestureRecognizer::State::possible);
}

TEST_F(GestureTest, PinchScalesWithTheFingers) {
    auto pinch = UIPinchGestureRecognizer::create();
    CGFloat scale = 0;
    pinch->addTarget([&](UIGestureRecognizer&) { scale = pinch->scale(); });
    container->addGestureRecognizer(pinch);
    driver.pinch(container, 2);
    // The driver spreads the fingers to twice their distance, and the last report carries that
    // ratio.
    EXPECT_NEAR(scale, 2, 1e-9);
}

TEST_F(GestureTest, FiredGestureCallsItsActions) {
    auto tap = addTap(container, "fired");
    // Sets off the actions with the given state and no touches; the recogniser returns to possible
    // afterwards, as after a real gesture.
    driver.fire(*tap, UIGestureRecognizer::recognized);
    EXPECT_EQ(log, (std::vector<std::string>{"fired"}));
    EXPECT_EQ(tap->state(), UIGestureRecognizer::State::possible);
}

TEST_F(GestureTest, RemovedRecogniserNoLongerReceives) {
    auto tap = addTap(container, "container tap");
    container->removeGestureRecognizer(tap);
    // The local pointer keeps the recogniser alive after its removal, so its link to the view can
    // be checked.
    EXPECT_EQ(tap->view(), nullptr);
    driver.tap(container, {50, 300});
    EXPECT_TRUE(log.empty());
}

}  // namespace
