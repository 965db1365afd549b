/*
 * Drives text fields, a text view, a toolbar and the shared keyboard as a person would, and checks
 * focus, edits, keyboard height and the moves that keep a field in sight. Taps and keys enter
 * through the test driver, go to the first responder, and come back as delegate calls, control
 * events and keyboard notifications, which the tests record in order. The keyboard and the
 * avoidance settings are shared objects that outlive a test. Handlers are therefore removed in
 * TearDown, and a test that enables avoidance disables it again at its end. Text positions are
 * counted in UTF-16 units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/input/TextFieldOrder.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/testing/FakeTextMeasurer.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"

using namespace uikit;

namespace {

// Records the calls in order and answers the change and return questions from flags that a test
// can flip midway.
class RecordingFieldDelegate : public UITextFieldDelegate {
public:
    std::vector<std::string> log;
    bool allowChanges = true;
    bool allowReturn = true;

    void textFieldDidBeginEditing(UITextField&) override { log.push_back("begin"); }
    void textFieldDidEndEditing(UITextField&) override { log.push_back("end"); }
    bool textFieldShouldChangeCharacters(UITextField&, NSRange range, const std::string& replacement) override {
        // Logged before the answer is given, so refused changes appear too. Replacing nothing at 1
        // with "b" reads: change 1+0 'b'.
        log.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                      replacement + "'");
        return allowChanges;
    }
    bool textFieldShouldReturn(UITextField&) override {
        log.push_back("return");
        return allowReturn;
    }
    bool textFieldShouldClear(UITextField&) override {
        log.push_back("clear");
        return true;
    }
};

// A plain view that brings a picker in place of the keyboard.
class ChooserView : public UIView {
public:
    static std::shared_ptr<ChooserView> create() { return std::shared_ptr<ChooserView>(new ChooserView()); }

    // Its height of 216 is what the keyboard reports as visible while this view has the focus.
    std::shared_ptr<UIView> picker = UIView::create(CGRect{0, 0, 375, 216});
    // A plain UIView refuses the focus, so without this the picker would never come up.
    bool canBecomeFirstResponder() const override { return true; }
    std::shared_ptr<UIView> inputView() const override { return picker; }

protected:
    ChooserView() = default;
};

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->addSubview(root);
        root->addSubview(first);
        root->addSubview(second);
        // Only the first field has the delegate; what happens in the second one leaves no trace in
        // the log.
        first->setDelegate(delegate);
        // The handlers capture this fixture, so their tokens are kept for removal in TearDown.
        showToken = keyboard.willShow.add([this](CGFloat h) { shown.push_back(h); });
        heightToken = keyboard.visibleHeightChanged.add([this](CGFloat h) { heights.push_back(h); });
    }
    void TearDown() override {
        // The keyboard lives on after the fixture. A handler left behind would write into
        // destroyed vectors during the next test.
        keyboard.willShow.remove(showToken);
        keyboard.visibleHeightChanged.remove(heightToken);
    }

    TestDriver driver;
    Keyboard& keyboard = Keyboard::shared();
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    // The screen, one layer of the window.
    std::shared_ptr<UIView> root = UIView::create(CGRect{0, 0, 375, 812});
    std::shared_ptr<UITextField> first = UITextField::create(CGRect{20, 100, 335, 40});
    std::shared_ptr<UITextField> second = UITextField::create(CGRect{20, 200, 335, 40});
    std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>();
    // One entry for each announcement, even if the keyboard is already up; heights gets an entry
    // only when the visible height changes.
    std::vector<CGFloat> shown;
    std::vector<CGFloat> heights;
    HandlerList<CGFloat>::Token showToken = 0, heightToken = 0;
};

TEST_F(TextInputTest, TapFocusesAndKeyboardFollowsTheFirstResponder) {
    std::vector<std::string> events;
    first->addAction(UIControl::Event::editingDidBegin, [&] { events.push_back("did begin"); });
    first->addAction(UIControl::Event::editingDidEnd, [&] { events.push_back("did end"); });

    driver.tap(first);
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(shown, (std::vector<CGFloat>{291}));
    EXPECT_EQ(heights, (std::vector<CGFloat>{291}));

    driver.tap(second);  // focus moves; the keyboard stays up and is announced again
    EXPECT_TRUE(second->isFirstResponder());
    EXPECT_EQ(shown, (std::vector<CGFloat>{291, 291}));
    // The keyboard was announced twice, but its height stayed at 291, so there is still a single
    // entry.
    EXPECT_EQ(heights, (std::vector<CGFloat>{291}));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "end"}));
    EXPECT_EQ(events, (std::vector<std::string>{"did begin", "did end"}));

    // Changes the height while the keyboard is up, which is reported as a change from 291 to 335.
    driver.setKeyboardHeight(335);
    EXPECT_EQ(keyboard.visibleHeight(), 335);

    // Ends editing through an ancestor: the call finds the focused field inside root, and the
    // height drops to 0.
    root->endEditing(true);
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(heights, (std::vector<CGFloat>{291, 335, 0}));
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
}

// A field that keeps the focus while its text is invalid.
class StubbornField : public UITextField {
public:
    // Passes its arguments on to the UITextField constructors that the using declaration below
    // inherits.
    template <class... Args>
    static std::shared_ptr<StubbornField> create(Args&&... args) {
        return std::shared_ptr<StubbornField>(new StubbornField(std::forward<Args>(args)...));
    }
    bool valid = false;
    // Asked anew at each attempt, so a test can release the focus by setting valid.
    bool canResignFirstResponder() const override { return valid; }

protected:
    using UITextField::UITextField;
};

TEST_F(TextInputTest, ResponderThatRefusesToResignKeepsTheFocusUnlessForced) {
    auto stubborn = StubbornField::create(CGRect{20, 300, 335, 40});
    root->addSubview(stubborn);
    driver.tap(stubborn);
    // The first field can take over only after the stubborn one resigns; it refuses, so the tap
    // leaves the focus where it was.
    driver.tap(first);
    EXPECT_TRUE(stubborn->isFirstResponder());
    EXPECT_FALSE(root->endEditing(false));
    EXPECT_TRUE(stubborn->isFirstResponder());
    EXPECT_TRUE(keyboard.isVisible());
    // Passing true overrides canResignFirstResponder, which still returns false here.
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_FALSE(stubborn->isFirstResponder());
    EXPECT_FALSE(keyboard.isVisible());

    driver.tap(stubborn);
    // Set after the field has the focus again, so the next tap tests a willing resignation without
    // force.
    stubborn->valid = true;
    driver.tap(first);
    EXPECT_TRUE(first->isFirstResponder());
}

TEST_F(TextInputTest, ReleasedFirstResponderTakesTheKeyboardDown) {
    auto lone = UITextField::create();
    // The field is in no window, so it is focused directly; a tap would have nothing to hit.
    driver.focus(lone);
    ASSERT_TRUE(keyboard.isVisible());
    // This is the test's only reference. The field goes away here only if neither the keyboard nor
    // the responder chain owns it, and its end must also clear the focus.
    lone.reset();
    EXPECT_FALSE(keyboard.isVisible());
    EXPECT_EQ(heights.back(), 0);
    EXPECT_EQ(UIResponder::currentFirstResponder(), nullptr);
}

TEST_F(TextInputTest, TypingIntoAFieldTapsItFirst) {
    // This form taps the field before it types, and returns false without typing if the tap does
    // not land.
    EXPECT_TRUE(driver.type(first, "12"));
    EXPECT_EQ(first->text(), "12");
    second->setHidden(true);
    EXPECT_FALSE(driver.type(second, "3"));  // nothing to tap
    EXPECT_EQ(second->text(), "");
    // The failed attempt on the hidden field must not take the focus from the first one.
    EXPECT_TRUE(first->isFirstResponder());
}

TEST_F(TextInputTest, DisabledFieldCannotTakeFocus) {
    first->setEnabled(false);
    // Both ways in are closed: direct focus and the tap that comes before typing.
    EXPECT_FALSE(driver.focus(first));
    EXPECT_FALSE(driver.type(first, "1"));
    EXPECT_FALSE(keyboard.isVisible());
}

TEST_F(TextInputTest, InputViewReplacesTheKeysOfAnyResponder) {
    auto chooser = ChooserView::create();
    root->addSubview(chooser);
    ASSERT_TRUE(driver.focus(chooser));
    EXPECT_EQ(keyboard.inputView(), chooser->picker);
    // The input view's own 216 points count, not the 291 of the usual keys.
    EXPECT_EQ(keyboard.visibleHeight(), 216);
    auto plain = UIView::create();
    // A refused request must leave the current holder and its input view alone.
    EXPECT_FALSE(plain->becomeFirstResponder());
    EXPECT_TRUE(chooser->isFirstResponder());
    chooser->resignFirstResponder();
    EXPECT_FALSE(keyboard.isVisible());
}

TEST_F(TextInputTest, AFieldWhoseKeysAreAWheelTakesNoTypedTextPasteOrBackspace) {
    const auto wheel = UIPickerView::create();
    wheel->setTitles({"Москва", "Казань"});
    wheel->selectRow(1);
    // The wheel is set before the focus, so it is already in place when the keyboard comes up.
    first->setInputView(wheel);
    first->setText("Казань");
    ASSERT_TRUE(driver.focus(first));
    // Drops the "begin" entry, so anything in the log afterwards comes from the three attempts to
    // edit.
    delegate->log.clear();
    driver.type("abc");
    driver.paste("def");
    driver.deleteBackward(2);
    EXPECT_EQ(first->text(), "Казань");
    EXPECT_EQ(delegate->log, std::vector<std::string>{}) << "the delegate was asked to change the text";
    // The wheel remains the way to make a choice: one step back from row 1 selects row 0.
    EXPECT_TRUE(keyboard.turnWheel(-1));
    EXPECT_EQ(wheel->selectedRow(), 0);
}

TEST_F(TextInputTest, TypingGoesThroughTheDelegateInUtf16Ranges) {
    int changes = 0;
    first->addAction(UIControl::Event::editingChanged, [&] { ++changes; });
    driver.tap(first);
    // Typed one character at a time, so the delegate is asked three times. The emoji takes two
    // units, which puts "b" at 3 and the caret at 4.
    driver.type("a😀b");
    EXPECT_EQ(first->text(), "a😀b");
    EXPECT_EQ(first->selectedTextRange(), (NSRange{4, 0}));
    // The first deletion removes "b" (3+1), the second the whole emoji (1+2); removing one unit
    // would leave half a character.
    driver.deleteBackward();
    driver.deleteBackward();
    EXPECT_EQ(first->text(), "a");
    // Three insertions and two deletions, each reported once.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "change 0+0 'a'", "change 1+0 '😀'", "change 3+0 'b'",
                                                       "change 3+1 ''", "change 1+2 ''"}));

    delegate->log.clear();
    delegate->allowChanges = false;
    // A paste is a single question for the whole string, unlike typing, and a refusal leaves the
    // text as it was.
    driver.paste("xyz");
    EXPECT_EQ(first->text(), "a");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"change 1+0 'xyz'"}));
}

TEST_F(TextInputTest, SelectionIsReplacedAndTextInputEditsBypassTheDelegate) {
    driver.tap(first);
    // A direct edit through the text input interface: the text changes, but no "change" entry
    // appears in the log.
    first->replace({0, 0}, "+7 (912)");
    EXPECT_EQ(first->text(), "+7 (912)");
    EXPECT_EQ(first->documentLength(), 8u);
    // In "+7 (912)" the digit 9 is at offset 4, after the plus sign, the 7, the space and the
    // bracket.
    EXPECT_EQ(first->text(NSRange{4, 3}), "912");
    first->setSelectedTextRange(NSRange{4, 3});
    // Typing over a selection is one replacement of 4+3. The caret then stands after the new
    // digit, at 5.
    driver.type("0");
    EXPECT_EQ(first->text(), "+7 (0)");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "change 4+3 '0'"}));
    first->setSelectedTextRange(NSRange{40, 0});  // beyond the text: ignored
    EXPECT_EQ(first->selectedTextRange(), (NSRange{5, 0}));
}

TEST_F(TextInputTest, ArrowKeysMoveTheCaretByWholeCharacters) {
    // With toEnd the caret goes to the end of the text in the given direction; otherwise it moves
    // by one character.
    struct Step {
        std::string name;
        bool forward;
        bool toEnd;
        NSRange caret;
    };
    // "a", "b", a two-unit emoji, "c": UTF-16 offsets 0, 1, 2, 4, 5.
    const std::vector<Step> steps = {
        {"left over c", false, false, {4, 0}},    {"left over the emoji", false, false, {2, 0}},
        {"right over the emoji", true, false, {4, 0}}, {"to the start", false, true, {0, 0}},
        {"left at the start stays", false, false, {0, 0}}, {"to the end", true, true, {5, 0}},
        {"right at the end stays", true, false, {5, 0}},
    };
    // No field has the focus yet, so there is no caret to move.
    EXPECT_FALSE(keyboard.moveCaret(false));
    // Leaves the caret at 5. The steps run on from each other, so their order matters: each starts
    // where the last one stopped.
    driver.type(first, "ab\U0001F600c");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // True even where the caret cannot go further: the result tells that a field took the key,
        // not that the caret moved.
        EXPECT_TRUE(keyboard.moveCaret(step.forward, step.toEnd));
        EXPECT_EQ(first->selectedTextRange(), step.caret);
    }
    // Selects "b" and the emoji, 1 to 4. The left arrow only collapses the selection to its start
    // at 1 and does not go on to 0, so "x" lands after "a".
    first->setSelectedTextRange(NSRange{1, 3});
    keyboard.moveCaret(false);
    EXPECT_EQ(first->selectedTextRange(), (NSRange{1, 0}));
    keyboard.type("x");
    EXPECT_EQ(first->text(), "axb\U0001F600c");
}

TEST_F(TextInputTest, ReturnAndClearAskTheDelegate) {
    int exits = 0;
    driver.tap(first);
    driver.type("abc");
    driver.pressReturn();
    EXPECT_TRUE(first->isFirstResponder());  // nobody listens for the end-on-exit event
    first->addAction(UIControl::Event::editingDidEndOnExit, [&] { ++exits; });
    // A refusal stops the return before the exit event is sent, so the listener is not called and
    // the focus stays.
    delegate->allowReturn = false;
    driver.pressReturn();
    EXPECT_EQ(exits, 0);
    delegate->allowReturn = true;
    // With consent and a listener, the event is sent once and editing ends.
    driver.pressReturn();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(first->isFirstResponder());

    driver.tap(first);
    // The field still holds "abc" from before. Clearing asks the delegate once, and its consent
    // empties the text.
    driver.tapClearButton();
    EXPECT_EQ(first->text(), "");
    EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(), "clear"), 1);
}

TEST_F(TextInputTest, ToolbarDoneRunsItsTargetThenEndsEditing) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    // Notes whether the field still has the focus when the button's target runs, which shows the
    // order of the two actions.
    struct Owner {
        std::vector<std::string> log;
        std::shared_ptr<UITextField> field;
        void done() { log.push_back(field->isFirstResponder() ? "done while editing" : "done after editing"); }
    };
    auto owner = std::make_shared<Owner>();
    owner->field = first;
    // Asking for the field's toolbar again must give the same object, as the accessory check after
    // the tap compares it.
    KeyboardAvoidance::keyboardToolbar(*first)->doneBarButton()->setTarget(owner, &Owner::done);

    driver.tap(first);
    EXPECT_EQ(keyboard.accessoryView(), KeyboardAvoidance::keyboardToolbar(*first));
    // The toolbar adds its 44 points to the keys: 291 + 44 = 335.
    EXPECT_EQ(keyboard.visibleHeight(), 291 + 44);
    driver.tapKeyboardDone();
    EXPECT_EQ(owner->log, (std::vector<std::string>{"done while editing"}));
    EXPECT_FALSE(first->isFirstResponder());

    // An accessory view of the field's own replaces the toolbar.
    second->setInputAccessoryView(UIView::create());
    // The empty accessory view has no height, so only the keys' 291 points remain.
    driver.tap(second);
    EXPECT_EQ(keyboard.visibleHeight(), 291);
    avoidance.setEnabled(false);
}

TEST_F(TextInputTest, AvoidanceLiftsTheTreeJustAboveTheKeyboard) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    auto low = UITextField::create(CGRect{20, 700, 335, 40});
    // Keeps the 44 point toolbar away, so that the keyboard's top is at 521 and not at 477.
    low->setInputAccessoryView(UIView::create());
    root->addSubview(low);
    // Overrides the distance for this field alone; the others keep the default of 10, as the next
    // check shows.
    KeyboardAvoidance::setKeyboardDistance(*low, 0);
    EXPECT_EQ(KeyboardAvoidance::keyboardDistance(*first), 10);

    driver.tap(low);
    // The field's bottom (740) meets the keyboard's top (812 - 291 = 521): the content moves up inside the window.
    EXPECT_EQ(window->bounds().origin.y, 219);
    // The lift is made by scrolling the window's bounds; the window itself keeps its place.
    EXPECT_EQ(window->frame().origin.y, 0);
    // The field covers 100 to 140, so the lift puts it at -119 to -79, where no tap can reach it.
    EXPECT_FALSE(driver.tap(first)) << "moved up out of sight";
    // Focused directly because a tap cannot land. Even with its toolbar the keyboard's top is at
    // 477, well below 140 + 10, so the lift goes back to 0.
    driver.focus(first);  // high enough: nothing to lift
    EXPECT_EQ(window->bounds().origin.y, 0);
    driver.tap(low);
    driver.dismissKeyboard();
    EXPECT_EQ(window->bounds().origin.y, 0);
    avoidance.setEnabled(false);
}

TEST_F(TextInputTest, TheLiftAlsoBringsWhatTheFormKeepsInSight) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    auto field = UITextField::create(CGRect{20, 400, 335, 40});
    auto button = UIView::create(CGRect{20, 700, 335, 48});
    field->setInputAccessoryView(UIView::create());
    root->addSubview(field);
    root->addSubview(button);
    // Set on the container, not on the field: it applies to a field edited inside root.
    KeyboardAvoidance::setKeptInSight(*root, button);

    window->setSafeAreaInsets({47, 0, 34, 0});
    const auto page = UIView::create(CGRect{0, 0, 375, 812});
    // Inserted at the back, so the full-screen page does not cover the field that is tapped next.
    root->insertSubview(page, 0);
    driver.tap(field);
    // The button's bottom (748) and the distance meet the keyboard's top (812 - 291 = 521); the field stays above.
    EXPECT_EQ(window->bounds().origin.y, 237);
    // The page fills the window and so has the window's insets; a lift of 237 must not change
    // them.
    EXPECT_EQ(page->safeAreaInsets(), (UIEdgeInsets{47, 0, 34, 0})) << "the safe area moves with the content";
    driver.dismissKeyboard();
    EXPECT_EQ(window->bounds().origin.y, 0);

    // Without the button, the field's bottom and distance reach 440 + 10 = 450, above 521, so no
    // lift is needed.
    KeyboardAvoidance::setKeptInSight(*root, nullptr);
    driver.tap(field);
    EXPECT_EQ(window->bounds().origin.y, 0) << "the field alone is in sight already";
    driver.dismissKeyboard();
    avoidance.setEnabled(false);
}

TEST_F(TextInputTest, WithAvoidanceReturnMovesToTheNextFieldOnScreenOrEndsEditing) {
    auto& avoidance = KeyboardAvoidance::shared();
    avoidance.setEnabled(true);
    auto hidden = UITextField::create(CGRect{20, 300, 335, 40});
    auto disabled = UITextField::create(CGRect{20, 350, 335, 40});
    auto last = UITextField::create(CGRect{20, 400, 335, 40});
    auto beside = UITextField::create(CGRect{200, 400, 155, 40});
    // Narrowed to end at 190, so it stands on one line with the field that starts at 200 and does
    // not overlap it.
    last->setFrame({20, 400, 170, 40});
    hidden->setHidden(true);
    disabled->setEnabled(false);
    // Added out of their order on screen: the order a person reads in counts.
    for (const auto& field : {beside, last, disabled, hidden}) root->addSubview(field);
    // The field at the end of the line keeps its default key, which is what makes the last return
    // end editing.
    for (const auto& field : {first, second, last}) field->setReturnKeyType(UIReturnKeyType::next);

    driver.tap(first);
    driver.pressReturn();
    EXPECT_TRUE(second->isFirstResponder());
    driver.pressReturn();
    EXPECT_TRUE(last->isFirstResponder()) << "hidden and disabled fields are passed by";
    driver.pressReturn();
    EXPECT_TRUE(beside->isFirstResponder()) << "left to right along a line";
    driver.pressReturn();
    EXPECT_FALSE(keyboard.isVisible()) << "a field whose key is not \"next\" ends editing";

    // Only the first field asks this delegate, so the refusal is tested there.
    delegate->allowReturn = false;
    driver.tap(first);
    driver.pressReturn();
    EXPECT_TRUE(first->isFirstResponder()) << "a refused return changes nothing";
    // Disabled while the first field still has the focus. The next return is allowed by the
    // delegate but has no one to act on it.
    avoidance.setEnabled(false);
    delegate->allowReturn = true;
    driver.pressReturn();
    EXPECT_TRUE(first->isFirstResponder()) << "without avoidance nobody moves the focus";
}

// Tab and Shift+Tab go round the fields a person could focus on the top layer of the window, in reading order.
TEST_F(TextInputTest, TabMovesRoundTheFieldsOfTheTopLayerInReadingOrder) {
    auto hidden = UITextField::create(CGRect{20, 300, 335, 40});
    auto disabled = UITextField::create(CGRect{20, 350, 335, 40});
    auto last = UITextField::create(CGRect{20, 400, 170, 40});
    auto beside = UITextField::create(CGRect{200, 400, 155, 40});
    hidden->setHidden(true);
    disabled->setEnabled(false);
    // Added out of their order on screen: the order a person reads in counts.
    for (const auto& field : {beside, last, disabled, hidden}) root->addSubview(field);
    // A sheet presented over the screen is another layer of the window.
    const auto sheet = UIView::create(CGRect{0, 400, 375, 412});
    // The lower field is added first, so the order of the subviews is the reverse of the reading
    // order. The sheet itself joins the window only in a later step.
    auto sheetLower = UITextField::create(CGRect{20, 200, 335, 40});
    auto sheetUpper = UITextField::create(CGRect{20, 20, 335, 40});
    sheet->addSubview(sheetLower);
    sheet->addSubview(sheetUpper);

    // Each step runs its preparation, presses Tab once and names the field that must then have the
    // focus. It starts from the focus the previous step left.
    struct Step {
        std::string name;
        std::function<void()> before;
        bool forward;
        std::shared_ptr<UITextField> focused;
    };
    const std::vector<Step> steps = {
        {"without a focus, Tab starts at the first field", [] {}, true, first},
        {"then the next one down", [] {}, true, second},
        {"hidden and disabled fields are passed by", [] {}, true, last},
        {"left to right along a line", [] {}, true, beside},
        {"from the last round to the first", [] {}, true, first},
        {"Shift+Tab goes back round to the last", [] {}, false, beside},
        {"and back along the line", [] {}, false, last},
        {"without a focus, Shift+Tab starts at the last field", [&] { window->endEditing(true); }, false, beside},
        {"a layer over the screen holds the focus within it",
         [&] {
             // From the lower field, forward wraps to the upper one of the sheet, although the
             // screen below has fields of its own.
             window->addSubview(sheet);
             driver.tap(sheetLower);
         },
         true, sheetUpper},
        {"round within the layer", [] {}, true, sheetLower},
        {"without a focus, the top layer's first", [&] { window->endEditing(true); }, true, sheetUpper},
        {"a hidden layer is not the top one",
         [&] {
             // Hiding the sheet makes the screen the top layer again, so Tab starts anew at its
             // first field.
             window->endEditing(true);
             sheet->setHidden(true);
         },
         true, first},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.before();
        EXPECT_TRUE(tabToTextField(*window, step.forward));
        EXPECT_TRUE(step.focused->isFirstResponder());
    }
    // What remains in root is hidden or disabled, and the sheet is still hidden, so no field can
    // take the focus.
    for (const auto& field : {first, second, last, beside}) field->removeFromSuperview();
    EXPECT_FALSE(tabToTextField(*window, true)) << "no field to go to";
}

TEST_F(TextInputTest, AToolbarItemTakesTheTapsOfItsOwnPlaceOnly) {
    // Set before the toolbar is made, so that item widths come from the fake measurer; it stays in
    // place while this object lives.
    const ScopedTextMeasurer installed(FakeTextMeasurer::create());
    std::vector<std::string> taps;
    const auto toolbar = UIToolbar::create(CGRect{0, 0, 375, 44});
    const auto cancel = UIBarButtonItem::create(UIBarButtonItem::SystemItem::cancel, [&] { taps.push_back("cancel"); });
    const auto done = UIBarButtonItem::create(UIBarButtonItem::SystemItem::done, [&] { taps.push_back("done"); });
    // The flexible space takes the width left over and pushes the two buttons to opposite ends.
    toolbar->setItems({cancel, UIBarButtonItem::create(UIBarButtonItem::SystemItem::flexibleSpace), done});
    const auto cancelArea = toolbar->tapArea(*cancel), doneArea = toolbar->tapArea(*done);
    ASSERT_TRUE(cancelArea && doneArea);
    // The item ends at 375 - 16 = 359, and its tap area reaches 4 points further, to 363.
    EXPECT_EQ(doneArea->maxX(), 375 - 16 + 4) << "the items stand 16 points in from the sides";

    // This tap is near the bottom of the 44 point bar and the next one near its top, so the areas
    // must span almost its whole height.
    driver.tap(toolbar, {doneArea->midX(), 40});
    driver.tap(toolbar, {cancelArea->midX(), 4});
    driver.tap(toolbar, {187, 22});  // the space between them
    // The touch begins on one item and ends on the other, so neither may act: the list below has
    // only the two plain taps.
    TouchSequence slide(toolbar, {doneArea->midX(), 22});
    slide.moveTo({cancelArea->midX(), 22});
    slide.end();
    EXPECT_EQ(taps, (std::vector<std::string>{"done", "cancel"}));
}

class RecordingTextViewDelegate : public UITextViewDelegate {
public:
    std::vector<std::string> log;
    bool openLinks = false;
    bool textViewShouldChangeText(UITextView&, NSRange range, const std::string& replacement) override {
        log.push_back("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                      replacement + "'");
        return true;
    }
    // Logs the link with its full range, wherever in it the tap fell; the returned flag decides
    // whether the link opens.
    bool textViewShouldInteractWithURL(UITextView&, const std::string& url, NSRange range, UITextItemInteraction) override {
        log.push_back("link " + url + " " + std::to_string(range.location) + "+" + std::to_string(range.length));
        return openLinks;
    }
};

TEST(TextViewTest, LinksAskTheDelegateAndPlainTextDoesNothing) {
    TestDriver driver;
    const auto window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    auto textView = UITextView::create(CGRect{20, 100, 335, 100});
    window->addSubview(textView);
    // A view that is not editable still answers taps on links, but refuses the focus, as the last
    // check shows.
    textView->setEditable(false);
    auto delegate = std::make_shared<RecordingTextViewDelegate>();
    textView->setDelegate(delegate);
    NSMutableAttributedString text("I accept the terms and the policy");
    // "terms" covers units 13 to 17 and "policy" 27 to 32, so the characters 15 and 30 tapped
    // below fall inside them.
    text.addAttributes({.link = "serviceTerms"}, {13, 5});
    text.addAttributes({.link = "privacyPolicy"}, {27, 6});
    textView->setAttributedText(text);

    // Character 15 is in a link, so the delegate is asked and declines. Character 3 is plain text:
    // also false, but without a log entry.
    EXPECT_FALSE(textView->tapCharacter(15));
    EXPECT_FALSE(textView->tapCharacter(3));
    delegate->openLinks = true;
    EXPECT_TRUE(textView->tapCharacter(30));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"link serviceTerms 13+5", "link privacyPolicy 27+6"}));
    EXPECT_FALSE(driver.focus(textView));
}

TEST(TextViewTest, DeleteAtTheStartIsStillOfferedToTheDelegate) {
    TestDriver driver;
    const auto window = uikit::testing::shownWindow(driver, CGRect{0, 0, 375, 812});
    auto textView = UITextView::create(CGRect{20, 100, 335, 100});
    window->addSubview(textView);
    auto delegate = std::make_shared<RecordingTextViewDelegate>();
    textView->setDelegate(delegate);
    ASSERT_TRUE(driver.focus(textView));
    driver.type("é");
    // In a text view, return inserts a line break through the same delegate question as typed
    // text.
    driver.pressReturn();
    // One deletion more than there are characters: the break goes at 1+1, the letter at 0+1, and
    // the third is offered as 0+0 with nothing left to remove.
    driver.deleteBackward(3);
    EXPECT_EQ(textView->text(), "");
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"change 0+0 'é'", "change 1+0 '\n'", "change 1+1 ''",
                                                       "change 0+1 ''", "change 0+0 ''"}));
}

}  // namespace
