/*
 * Turns taps, strokes, keys and time jumps into touch sequences, keyboard calls and advances of
 * virtual time. Each action opens a Step that counts nesting, so an action built on others runs
 * the installed check once, when the outermost one ends. Touch actions lay out the whole tree,
 * convert their point to the root's coordinates and start from the root, leaving hit testing to
 * decide who receives the touch. Focus and keyboard height are shared beyond the driver, so both
 * are reset when it starts and when it ends.
 */
#include "platform/uikit/testing/TestDriver.h"

#include <chrono>
#include <utility>

#include "platform/core/Fatal.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"

namespace uikit {
namespace {

constexpr int strokeSteps = 5;

// A view without a superview is its own root.
std::shared_ptr<UIView> rootOf(const std::shared_ptr<UIView>& view) {
    auto root = view;
    while (auto parent = root->superview()) root = parent;
    return root;
}

// A person touches what is on screen: the tree as the last layout pass left it.
void layOut(const std::shared_ptr<UIView>& view) { rootOf(view)->layoutIfNeeded(); }

CGPoint centre(const UIView& view) { return {view.bounds().midX(), view.bounds().midY()}; }

// Strokes convert their start once, before the finger goes down, so their path stays put even if
// the view moves under it.
CGPoint inRoot(const UIView& view, CGPoint point) { return view.convert(point, nullptr); }

CGPoint offset(CGPoint point, CGFloat dx, CGFloat dy) { return {point.x + dx, point.y + dy}; }

// The local pointer keeps the responder alive while it gives up focus. A responder that is not a
// view has no endEditing, so it is asked to resign directly.
void endEditingOfFirstResponder() {
    if (const auto responder = UIResponder::currentFirstResponder()) {
        if (auto* view = dynamic_cast<UIView*>(responder.get()))
            view->endEditing(true);
        else
            responder->resignFirstResponder();
    }
}

// A key pressed with no text input in focus is a mistake of the test.
void pressed(bool handled) {
    if (!handled) platform::fatal("TestDriver: no text input is first responder");
}

}  // namespace

TestDriver::TestDriver() {
    endEditingOfFirstResponder();
    Keyboard::shared().setSystemKeyboardHeight(Keyboard::defaultSystemKeyboardHeight);
}

void TestDriver::checkEndOfTest() {
    // Emptying `check_` before the call lets the check run at most once, even when both a TearDown
    // and the destructor come here, and keeps any step the check itself takes from starting it
    // again.
    if (const auto check = std::exchange(check_, nullptr); check && stepDepth_ == 0) check(Moment::endOfTest);
}

// The check comes first, so it sees the focus and keyboard as the test left them. The members
// outlive this body, so editing still ends under virtual time and the conflict watch.
TestDriver::~TestDriver() {
    checkEndOfTest();
    endEditingOfFirstResponder();
    Keyboard::shared().setSystemKeyboardHeight(Keyboard::defaultSystemKeyboardHeight);
}

TestDriver::Step::~Step() {
    // A tap at a view's centre calls the tap at a point, so the depth goes 1, 2, 1, 0 and the
    // check runs once, at 0. The depth is already 0 while the check runs, so a check that takes
    // driver steps here would start itself again. An exception must not leave it either:
    // destructors are noexcept by default, and the program would terminate.
    if (--driver_.stepDepth_ == 0 && driver_.check_) driver_.check_(Moment::afterStep);
}

void TestDriver::advance(platform::Duration duration) {
    const Step oneStep(*this);
    time_.advance(duration);
}

void TestDriver::runUntilIdle() {
    const Step oneStep(*this);
    time_.runUntilIdle();
}

std::shared_ptr<UIView> TestDriver::tap(const std::shared_ptr<UIView>& view) {
    const Step oneStep(*this);
    // Layout has to come before the centre is read, because it can change the view's bounds.
    layOut(view);
    return tap(view, centre(*view));
}

std::shared_ptr<UIView> TestDriver::tap(const std::shared_ptr<UIView>& view, CGPoint point) {
    const Step oneStep(*this);
    layOut(view);
    TouchSequence touch(rootOf(view), inRoot(*view, point));
    touch.end();
    // Another view lying over the point may have taken the touch, so the answer can differ from
    // `view`.
    return touch.hitView();
}

void TestDriver::swipe(const std::shared_ptr<UIView>& view, UISwipeDirection direction) {
    const Step oneStep(*this);
    CGPoint step;
    switch (direction) {
        case UISwipeDirection::right: step = {100.0 / strokeSteps, 0}; break;
        case UISwipeDirection::left: step = {-100.0 / strokeSteps, 0}; break;
        case UISwipeDirection::up: step = {0, -100.0 / strokeSteps}; break;
        case UISwipeDirection::down: step = {0, 100.0 / strokeSteps}; break;
    }
    // Each step is 20 points (100 / 5), and `pan` gets the whole 100 and divides it again, so
    // changing `strokeSteps` changes the number of moves but not the length.
    pan(view, {step.x * strokeSteps, step.y * strokeSteps});
}

void TestDriver::pan(const std::shared_ptr<UIView>& view, CGPoint translation) {
    const Step oneStep(*this);
    layOut(view);
    const CGPoint start = inRoot(*view, centre(*view));
    TouchSequence touch(rootOf(view), start);
    for (int i = 1; i <= strokeSteps; ++i) {
        // Each position is worked out from the start, not from the previous move, so rounding does
        // not build up: a 50-point pan moves to 10, 20, 30, 40 and 50.
        const CGFloat part = CGFloat(i) / strokeSteps;
        touch.moveTo(offset(start, translation.x * part, translation.y * part));
    }
    touch.end();
}

void TestDriver::doubleTap(const std::shared_ptr<UIView>& view) {
    const Step oneStep(*this);
    layOut(view);
    doubleTap(view, centre(*view));
}

void TestDriver::doubleTap(const std::shared_ptr<UIView>& view, CGPoint point) {
    const Step oneStep(*this);
    layOut(view);
    // Worked out once, so both taps land at the same place even if the first one moves the view.
    const CGPoint inWindow = inRoot(*view, point);
    for (int tapCount = 1; tapCount <= 2; ++tapCount) {
        TouchSequence touch(rootOf(view), inWindow, tapCount);
        touch.end();
    }
}

void TestDriver::pinch(const std::shared_ptr<UIView>& view, CGFloat scale) {
    const Step oneStep(*this);
    layOut(view);
    pinch(view, centre(*view), scale);
}

void TestDriver::pinch(const std::shared_ptr<UIView>& view, CGPoint point, CGFloat scale) {
    const Step oneStep(*this);
    layOut(view);
    const CGPoint middle = inRoot(*view, point);
    TouchSequence touch(rootOf(view), std::vector<CGPoint>{offset(middle, -50, 0), offset(middle, 50, 0)});
    for (int i = 1; i <= strokeSteps; ++i) {
        // Half the distance between the fingers, going evenly from 50 to 50 × `scale`. A scale of
        // 2 gives 60, 70, 80, 90 and 100, so they end 200 points apart.
        const CGFloat half = 50 * (1 + (scale - 1) * CGFloat(i) / strokeSteps);
        touch.moveTo(std::vector<CGPoint>{offset(middle, -half, 0), offset(middle, half, 0)});
    }
    touch.end();
}

void TestDriver::type(const std::string& text) {
    const Step oneStep(*this);
    pressed(Keyboard::shared().type(text));
}

bool TestDriver::type(const std::shared_ptr<UIView>& input, const std::string& text) {
    const Step oneStep(*this);
    if (!input->isFirstResponder()) tap(input);
    // The tap may have landed on something else, or the input may have refused the focus, so this
    // is asked again before any key is sent.
    if (!input->isFirstResponder()) return false;
    type(text);
    return true;
}

void TestDriver::deleteBackward(int times) {
    const Step oneStep(*this);
    for (int i = 0; i < times; ++i) pressed(Keyboard::shared().deleteBackward());
}

void TestDriver::paste(const std::string& text) {
    const Step oneStep(*this);
    pressed(Keyboard::shared().paste(text));
}

void TestDriver::pressReturn() {
    const Step oneStep(*this);
    pressed(Keyboard::shared().pressReturn());
}

void TestDriver::tapKeyboardDone() {
    const Step oneStep(*this);
    const auto toolbar = std::dynamic_pointer_cast<KeyboardToolbar>(Keyboard::shared().accessoryView());
    if (!toolbar) platform::fatal("TestDriver: the keyboard shows no Done toolbar");
    const auto done = toolbar->tapArea(*toolbar->doneBarButton());
    if (!done) platform::fatal("TestDriver: the keyboard's toolbar shows no Done button");
    // The Done button gets a real touch at the middle of its area, given in the toolbar's
    // coordinates, so hit testing applies to it as well.
    tap(toolbar, {done->midX(), done->midY()});
}

void TestDriver::tapClearButton() {
    const Step oneStep(*this);
    const auto responder = UIResponder::currentFirstResponder();
    // The cast of a null pointer is null, so having no first responder ends in the same failure as
    // having one of another kind.
    auto* field = dynamic_cast<UITextField*>(responder.get());
    if (!field) platform::fatal("TestDriver: only a text field has a clear button");
    field->clear();
}

bool TestDriver::focus(const std::shared_ptr<UIResponder>& responder) {
    const Step oneStep(*this);
    return responder->becomeFirstResponder();
}

void TestDriver::dismissKeyboard() {
    const Step oneStep(*this);
    endEditingOfFirstResponder();
}

void TestDriver::setKeyboardHeight(CGFloat height) {
    const Step oneStep(*this);
    Keyboard::shared().setSystemKeyboardHeight(height);
}

void TestDriver::spin(UIPickerView& picker, int row) {
    const Step oneStep(*this);
    picker.spinTo(row);
}

void TestDriver::tap(UIBarButtonItem& item) {
    const Step oneStep(*this);
    // The action is sent without a touch, so nothing else on this path would hold it back during a
    // transition.
    if (!UIApplication::shared().isIgnoringInteractionEvents()) item.sendAction();
}

}  // namespace uikit
