/*
 * Checks the streams that report taps, text, switches, pickers, the keyboard and gestures. Each
 * test subscribes with a handler that records what arrives, puts the subscription in a dispose
 * bag, acts as a user through the driver and compares the record. A subscription lasts as long as
 * its bag, so bags are declared after the variables their handlers write to and are destroyed
 * before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/controls/UISwitch.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/input/UITouch.h"

using namespace uikit;

namespace {

class StreamTest : public ::testing::Test {
protected:
    TestDriver driver;
    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 375, 812});
};

TEST_F(StreamTest, ControlEventStreamLastsAsLongAsItsSubscription) {
    auto button = UIButton::create(CGRect{0, 0, 100, 40});
    root->addSubview(button);
    int taps = 0;
    {
        // The inner scope ends the subscription while the button lives on, so the second tap can
        // show that nothing listens any more.
        rx::DisposeBag bag;
        tap(button).subscribe([&](rx::Unit) { ++taps; }).disposed(bag);
        driver.tap(button);
        EXPECT_EQ(taps, 1);
    }
    // Disposing must take the action off the control itself, not merely ignore its events.
    EXPECT_FALSE(button->hasActions(UIControl::Event::touchUpInside));
    driver.tap(button);
    EXPECT_EQ(taps, 1);
}

TEST_F(StreamTest, TextAndSwitchStreamsStartWithTheCurrentValue) {
    auto field = UITextField::create(CGRect{0, 0, 200, 40});
    auto toggle = UISwitch::create();
    toggle->setFrame({0, 100, 51, 31});
    root->addSubview(field);
    root->addSubview(toggle);
    // Set before subscribing, so "ab" has to arrive as the first value.
    field->setText("ab");
    std::vector<std::string> texts;
    std::vector<bool> states;
    rx::DisposeBag bag;
    text(field).subscribe([&](const std::string& t) { texts.push_back(t); }).disposed(bag);
    isOn(toggle).subscribe([&](bool on) { states.push_back(on); }).disposed(bag);

    // Typing needs a focused field. Gaining focus alone adds no entry to `texts`.
    driver.tap(field);
    driver.type("c");
    driver.deleteBackward();
    driver.tap(toggle);
    // The second "ab" is a change from "abc", so it is reported although the same text came
    // earlier.
    EXPECT_EQ(texts, (std::vector<std::string>{"ab", "abc", "ab"}));
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

// Unlike the text and switch streams, this one has no starting value, and the row chosen in code
// is left out: only the spin to row 2 arrives.
TEST_F(StreamTest, PickerStreamCarriesTheUsersRows) {
    auto picker = UIPickerView::create();
    picker->setTitles({"A", "B", "C"});
    std::vector<int> rows;
    rx::DisposeBag bag;
    selectedRows(picker).subscribe([&](int row) { rows.push_back(row); }).disposed(bag);
    picker->selectRow(1);
    driver.spin(*picker, 2);
    EXPECT_EQ(rows, (std::vector<int>{2}));
}

TEST_F(StreamTest, KeyboardStreams) {
    auto field = UITextField::create(CGRect{0, 0, 200, 40});
    root->addSubview(field);
    std::vector<CGFloat> willShow, visible;
    rx::DisposeBag bag;
    keyboardWillShowHeight().subscribe([&](CGFloat h) { willShow.push_back(h); }).disposed(bag);
    keyboardVisibleHeight().subscribe([&](CGFloat h) { visible.push_back(h); }).disposed(bag);

    driver.tap(field);
    // A change of height while the keyboard is up is reported by both streams.
    driver.setKeyboardHeight(300);
    driver.dismissKeyboard();
    // This stream gives nothing on subscribing and nothing on dismissal, while the visible height
    // starts at 0 and returns to 0.
    EXPECT_EQ(willShow, (std::vector<CGFloat>{291, 300}));
    EXPECT_EQ(visible, (std::vector<CGFloat>{0, 291, 300, 0}));
}

TEST_F(StreamTest, GestureStreamAttachesItsRecogniserUntilDisposed) {
    auto image = UIView::create(CGRect{0, 0, 100, 100});
    // Turned off first, to show that the gesture stream turns it on; without interaction the view
    // would get no touches.
    image->setUserInteractionEnabled(false);
    root->addSubview(image);
    int taps = 0;
    // Held by pointer so that the test can end the subscription midway with `reset()`.
    auto bag = std::make_unique<rx::DisposeBag>();
    whenRecognized(tapGesture(image)).subscribe([&](const auto&) { ++taps; }).disposed(*bag);
    EXPECT_TRUE(image->isUserInteractionEnabled());
    ASSERT_EQ(image->gestureRecognizers().size(), 1u);

    driver.tap(image);
    EXPECT_EQ(taps, 1);
    bag.reset();
    EXPECT_TRUE(image->gestureRecognizers().empty());
    driver.tap(image);
    EXPECT_EQ(taps, 1);
}

TEST_F(StreamTest, GestureConfigurationSetsPolicyAndCancelling) {
    auto row = UIView::create(CGRect{0, 0, 375, 100});
    auto addButton = UIButton::create(CGRect{300, 0, 75, 100});
    root->addSubview(row);
    row->addSubview(addButton);
    addButton->setEnabled(false);
    int rowTaps = 0;
    rx::DisposeBag bag;
    whenRecognized(tapGesture(row, [addButton](UITapGestureRecognizer& tap, GestureRecognizerDelegatePolicy& policy) {
        tap.setCancelsTouchesInView(false);
        std::weak_ptr<UIView> weakButton = addButton;
        // Refuses touches that land on the button or inside it. The button is held weakly; once it
        // is gone, or when a touch has no view, the touch is accepted.
        policy.touchReception = [weakButton](UIGestureRecognizer&, const UITouch& touch) {
            const auto button = weakButton.lock();
            return !button || !touch.view() || !touch.view()->isDescendant(*button);
        };
    })).subscribe([&](const auto&) { ++rowTaps; }).disposed(bag);
    EXPECT_FALSE(row->gestureRecognizers().front()->cancelsTouchesInView());

    driver.tap(row, {50, 50});
    driver.tap(addButton);
    // The tap at (50, 50) counts; the one on the button is refused even though the button is
    // disabled.
    EXPECT_EQ(rowTaps, 1);
}

TEST_F(StreamTest, EndEditingTapClosesTheKeyboardButLetsFieldsTakeFocus) {
    auto field = UITextField::create(CGRect{20, 100, 335, 40});
    auto other = UITextField::create(CGRect{20, 200, 335, 40});
    root->addSubview(field);
    root->addSubview(other);
    rx::DisposeBag bag;
    // The handler holds the view weakly, so the subscription does not keep it alive.
    std::weak_ptr<UIView> weakRoot = root;
    whenRecognized(tapGesture(root, [](UITapGestureRecognizer& tap, GestureRecognizerDelegatePolicy& policy) {
        // The touch still reaches the text field under the finger, and the rule below lets this
        // tap be recognised alongside other gestures. Together they let a tap on `other` move the
        // focus there, although the same tap may also end editing.
        tap.setCancelsTouchesInView(false);
        policy.simultaneousRecognition = [](UIGestureRecognizer&, UIGestureRecognizer&) { return true; };
    })).subscribe([weakRoot](const auto&) {
        if (const auto strong = weakRoot.lock()) strong->endEditing(true);
    }).disposed(bag);

    driver.tap(field);
    EXPECT_TRUE(field->isFirstResponder());
    driver.tap(other);
    EXPECT_TRUE(other->isFirstResponder());
    // Below both fields, the lower of which ends at 240, so the tap lands on the bare root and
    // nothing takes the focus.
    driver.tap(root, {100, 500});
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
}

TEST_F(StreamTest, SwipeStreamRecognisesItsDirection) {
    auto panel = UIView::create(CGRect{0, 0, 375, 400});
    root->addSubview(panel);
    int swipes = 0;
    rx::DisposeBag bag;
    whenRecognized(swipeGesture(panel, UISwipeDirection::down)).subscribe([&](const auto&) { ++swipes; }).disposed(bag);
    // The wrong direction goes first; were it counted, the total would be 2.
    driver.swipe(panel, UISwipeDirection::up);
    driver.swipe(panel, UISwipeDirection::down);
    EXPECT_EQ(swipes, 1);
}

}  // namespace
