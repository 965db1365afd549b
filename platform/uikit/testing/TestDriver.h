#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/VirtualTime.h"
#include "platform/uikit/testing/ConstraintConflictWatch.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/input/UISwipeDirection.h"

namespace uikit {

class UIBarButtonItem;
class UICollectionView;
class UINavigationController;
class UIPickerView;
class UIResponder;
class UIScrollView;
class UITableView;
class UIView;
struct IndexPath;

// Drives the toolkit the way a person does, for screen tests: touches go through hit testing from the top of
// the touched view's tree, keys reach the first responder through its delegate, and time is virtual while the
// driver lives. While a navigation or presentation transition runs, taps, bar-button taps and the back swipe
// land on nothing, as on the phone: advance the time past the transition first. It starts and ends with editing ended and the keyboard at its default height, so one test's
// keyboard never reaches the next. A constraint conflict while it lives fails the test.
class TestDriver {
public:
    TestDriver();
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    // When a check runs: after a step, or once on what the test left after its last step.
    enum class Moment { afterStep, endOfTest };
    // What a test checks after each step the driver takes (a touch, a key, time moving on), once the step has
    // run, and once more when the driver ends; a step made of other steps is one step.
    void checkAfterEachStep(std::function<void(Moment)> check) { check_ = std::move(check); }
    // Runs that check at the end of the test, once; the driver's end does so when the test has not (fixtures
    // that let go of what the check needs before their driver ends call it from their TearDown).
    void checkEndOfTest();

    // Time.
    void advance(platform::Duration duration);
    // Runs what is due now: the next turn of the main queue.
    void runUntilIdle();
    platform::VirtualTime& time() { return time_; }

    // A tap at the centre of `view`, or at `point` in its coordinates. Answers the view the finger landed on
    // (none when nothing interactive is there).
    std::shared_ptr<UIView> tap(const std::shared_ptr<UIView>& view);
    std::shared_ptr<UIView> tap(const std::shared_ptr<UIView>& view, CGPoint point);
    // Two taps in a row at one place: the second touch has a tap count of 2.
    void doubleTap(const std::shared_ptr<UIView>& view);
    void doubleTap(const std::shared_ptr<UIView>& view, CGPoint point);
    // A 100-point stroke from the centre of `view`, in steps.
    void swipe(const std::shared_ptr<UIView>& view, UISwipeDirection direction);
    // A drag from the centre of `view` by `translation`, in steps.
    void pan(const std::shared_ptr<UIView>& view, CGPoint translation);
    // Two fingers 100 points apart around the centre of `view` (or `point` in its coordinates), ending `scale`
    // times as far apart.
    void pinch(const std::shared_ptr<UIView>& view, CGFloat scale);
    void pinch(const std::shared_ptr<UIView>& view, CGPoint point, CGFloat scale);
    // Moves a recogniser to `state` directly, as the system does when it recognises a gesture.
    void fire(UIGestureRecognizer& recognizer, UIGestureRecognizer::State state) { recognizer.fire(state); }

    // The keyboard, for the first responder (a text field or text view).
    void type(const std::string& text);
    // Taps `input` unless it already has the focus, then types; answers false (typing nothing) when the tap
    // did not give it the focus.
    bool type(const std::shared_ptr<UIView>& input, const std::string& text);
    void deleteBackward(int times = 1);
    void paste(const std::string& text);
    void pressReturn();
    // The Done button of the toolbar above the keyboard.
    void tapKeyboardDone();
    // The clear button of the focused text field.
    void tapClearButton();
    // Bringing the keyboard up and down: focus moves to `responder`, or editing ends.
    bool focus(const std::shared_ptr<UIResponder>& responder);
    void dismissKeyboard();
    void setKeyboardHeight(CGFloat height);

    // Other controls.
    void spin(UIPickerView& picker, int row);
    // Does nothing while touches are ignored.
    void tap(UIBarButtonItem& item);

    // Lists: scrolls the row or item into view and taps it.
    void select(const std::shared_ptr<UITableView>& tableView, IndexPath indexPath);
    void select(const std::shared_ptr<UICollectionView>& collectionView, IndexPath indexPath);
    // A drag that leaves the content at `offset` (settled into range, onto a page when paging).
    void scroll(const std::shared_ptr<UIScrollView>& scrollView, CGPoint offset);
    // A pull of the content well past its top, which starts the refresh control.
    void pullToRefresh(const std::shared_ptr<UIScrollView>& scrollView);
    // The edge swipe back; answers whether it popped (the gesture may be off, refused by its delegate, or
    // have nothing to pop). Popping is animated: advance the time to finish it.
    bool popWithBackGesture(UINavigationController& navigationController);

private:
    // Runs the check when the outermost step ends.
    class Step {
    public:
        explicit Step(TestDriver& driver) : driver_(driver) { ++driver_.stepDepth_; }
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        TestDriver& driver_;
    };

    platform::VirtualTime time_;
    ConstraintConflictWatch conflicts_;
    std::function<void(Moment)> check_;
    int stepDepth_ = 0;
};

}  // namespace uikit
