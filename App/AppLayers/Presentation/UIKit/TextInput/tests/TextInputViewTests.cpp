/*
 * Drives a TextInputView in a test window through its input and configuration relays and through
 * simulated touches and keys, then checks label alphas, colours, text and reported events. The
 * fixture subscribes to six outputs before each test, so what they emit lands in one list of
 * strings in order of arrival. Several tests clear that list just before the step they examine,
 * because earlier focusing and typing write to it too. Alphas and colours are read straight after
 * a relay accepts a value, while frame comparisons follow a layout pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using State = TextInputView::ValidationState;
using MaskType = TextInputView::MaskType;
using uikit::UIColor;

class TextInputTest : public KitTestCase {
protected:
    // The subscriptions are made before the first layout pass, so anything emitted during it would
    // be recorded. The fresh-view test relies on this when it expects an empty list.
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(view);
        // Only the top and the sides are pinned. The height is left to the view's content, which
        // lets the error test measure how much the view grows.
        view->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().offset(-20);
        });
        // Returns a subscriber that writes the output's name, a space and the text. An empty text
        // therefore still leaves the trailing space, as in "value ".
        const auto record = [this](const char* name) {
            return [this, name](const std::string& text) { events.push_back(std::string(name) + " " + text); };
        };
        view->output.value.asObservable().subscribe(record("value")).disposed(bag);
        view->output.endEditing.asObservable().subscribe(record("end")).disposed(bag);
        view->output.returnKeyTap.asObservable().subscribe(record("return")).disposed(bag);
        view->output.toolbarDone.asObservable().subscribe(record("toolbar")).disposed(bag);
        view->output.done.asObservable().subscribe(record("done")).disposed(bag);
        view->output.startEditing.asObservable().subscribe([this](const rx::Unit&) { events.push_back("start"); }).disposed(bag);
        layout();
    }
    // Lays out first, so that the tap meets current frames. A failed ASSERT here leaves only this
    // helper; the calling test carries on.
    void focus() {
        layout();
        driver.tap(view);
        ASSERT_TRUE(view->tfInput()->isFirstResponder());
    }
    std::string text() const { return view->tfInput()->text(); }

    const AppColors& colors = UIConfig::shared().colors;
    // Created while the fixture is constructed, before SetUp() runs. GoogleTest builds a new
    // fixture for each test, so no state of the view carries over.
    std::shared_ptr<TextInputView> view = TextInputView::create();
    std::vector<std::string> events;
    // Declared last and so destroyed first: the subscriptions, whose callbacks hold this, end
    // before the event list goes.
    rx::DisposeBag bag;
};

TEST_F(TextInputTest, AFreshViewShowsTheHintInsideAnEmptyBox) {
    EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->lblTopHint()->alpha(), 0);
    EXPECT_EQ(view->bgView()->backgroundColor(), colors.grayscale.gray_F6F6F6);
    EXPECT_EQ(view->separator()->backgroundColor(), colors.grayscale.gray_BCBCBC);
    EXPECT_EQ(view->lblError()->text().value_or(""), "");
    EXPECT_TRUE(view->iconVisibleContainer()->isHidden());
    EXPECT_TRUE(view->iconRightContainer()->isHidden());
    // Three is the size of the row without a left icon; IconsJoinAndLeaveTheInputRow sees it grow
    // to four and shrink back.
    EXPECT_EQ(view->inputStack()->arrangedSubviews().size(), 3u);
    EXPECT_DOUBLE_EQ(view->inputTop(), 15);
    EXPECT_DOUBLE_EQ(view->bgView()->frame().height(), 50);
    EXPECT_TRUE(events.empty());
}

// A hint of blanks places the row like an empty one, at 15 instead of 23, yet its text still
// reaches both labels unchanged. The cases go down, up and down again, so the row must also return
// from 23 to 15.
TEST_F(TextInputTest, AHintWithVisibleCharactersMovesTheInputRowDown) {
    struct Case {
        std::string hint;
        double top;
    };
    for (const auto& c : {Case{"Телефон", 23}, Case{"   ", 15}, Case{"", 15}, Case{"Пароль", 23}}) {
        SCOPED_TRACE(c.hint);
        view->configuration.hint.accept(c.hint);
        // Read without a layout pass, so the inset has to change as soon as the relay delivers the
        // hint.
        EXPECT_DOUBLE_EQ(view->inputTop(), c.top);
        EXPECT_EQ(view->lblHint()->text(), c.hint);
        EXPECT_EQ(view->lblTopHint()->text(), c.hint);
    }
}

TEST_F(TextInputTest, FocusLiftsTheHintAndTintsTheBox) {
    view->configuration.hint.accept("Телефон");
    focus();
    EXPECT_DOUBLE_EQ(view->lblTopHint()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), 0);
    EXPECT_EQ(view->lblTopHint()->textColor(), colors.blue.blue_004391);
    EXPECT_EQ(view->bgView()->backgroundColor(), colors.blue.blue_E7EEF9);
    EXPECT_EQ(view->separator()->backgroundColor(), colors.blue.blue_004391);
    // Comparing the whole list also shows that gaining focus reports no value.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
}

// Both labels end up transparent here: the hint leaves the box and nothing takes its place above
// it.
TEST_F(TextInputTest, WithoutTheTopHintFocusOnlyHidesTheHint) {
    view->configuration.displayTopHint.accept(false);
    focus();
    EXPECT_DOUBLE_EQ(view->lblTopHint()->alpha(), 0);
    EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), 0);
}

// Blanks count as no text for the hint, which returns into the box, but the end event still
// reports them exactly as typed.
TEST_F(TextInputTest, LeavingTheFieldKeepsTheHintAtTheTopOnlyOverText) {
    struct Case {
        std::string typed;
        double hintAlpha;
        double topHintAlpha;
    };
    for (const auto& c : {Case{"  ", 1, 0}, Case{"a", 0, 1}}) {
        SCOPED_TRACE(c.typed);
        events.clear();
        focus();
        // The view is shared by both cases, so the second one starts with the two blanks of the
        // first and has to delete them before typing.
        driver.deleteBackward(int(text().size()));
        driver.type(c.typed);
        driver.dismissKeyboard();
        EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), c.hintAlpha);
        EXPECT_DOUBLE_EQ(view->lblTopHint()->alpha(), c.topHintAlpha);
        EXPECT_EQ(events.back(), "end " + c.typed);
        EXPECT_EQ(view->bgView()->backgroundColor(), colors.grayscale.gray_F6F6F6);
    }
}

// A second error with another text replaces the one shown.
TEST_F(TextInputTest, ValidationStatesShowAndClearTheError) {
    struct Case {
        const char* name;
        State state;
        std::string error;
        double alpha;
        UIColor separator;
    };
    // The order matters, since each state is applied on top of the one before: error to error,
    // error to valid, valid to error and error to undefined.
    const Case cases[] = {
        {"invalid", State::invalid("Неверный номер"), "Неверный номер", 1, colors.red.main},
        {"another invalid", State::invalid("Введите номер"), "Введите номер", 1, colors.red.main},
        {"valid", State::valid(), "", 0, colors.grayscale.gray_BCBCBC},
        {"invalid again", State::invalid("Неверный номер"), "Неверный номер", 1, colors.red.main},
        {"undefined", State::undefined(), "", 0, colors.grayscale.gray_BCBCBC},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->input.validationState.accept(c.state);
        // An absent text and an empty one both pass as no error.
        EXPECT_EQ(view->lblError()->text().value_or(""), c.error);
        EXPECT_DOUBLE_EQ(view->lblError()->alpha(), c.alpha);
        EXPECT_EQ(view->separator()->backgroundColor(), c.separator);
        EXPECT_EQ(view->lblTopHint()->textColor(), colors.blue.blue_004391) << "unfocused: the top hint keeps its colour";
    }
    // With focus, the same kind of state does recolour the top hint, unlike in the loop above.
    focus();
    view->input.validationState.accept(State::invalid("Неверный номер"));
    EXPECT_EQ(view->lblTopHint()->textColor(), colors.red.main);
    driver.dismissKeyboard();
    view->input.validationState.accept(State::valid());
    EXPECT_EQ(view->lblTopHint()->textColor(), colors.red.main) << "it keeps the colour it had when focused last";
}

// If the view grows by 18 points, for example, the centre of the hint must move down by 9, give or
// take half a point.
TEST_F(TextInputTest, AnErrorUnderAnEmptyFieldMovesTheHintDownByHalfItsHeight) {
    const auto before = view->lblHint()->frame().midY();
    const auto height = view->frame().height();
    view->input.validationState.accept(State::invalid("Обязательное поле"));
    layout();
    const auto grown = view->frame().height() - height;
    // Without this check a view that did not grow at all would pass the next one, with zero
    // compared to zero.
    EXPECT_GT(grown, 10);
    EXPECT_NEAR(view->lblHint()->frame().midY() - before, grown / 2, 0.5);
}

TEST_F(TextInputTest, ValuesFromTheScreen) {
    view->input.value.accept("Иван");
    EXPECT_EQ(text(), "Иван");
    // Text set from code lifts the hint even though the field never had focus.
    EXPECT_DOUBLE_EQ(view->lblTopHint()->alpha(), 1);
    events.clear();
    view->input.value.accept("Иван");
    EXPECT_TRUE(events.empty()) << "the text shown already changes nothing";

    view->input.value.accept("");
    EXPECT_EQ(text(), "");
    EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"value "});

    // With leading literals the listener completes them, and the hint still returns into the box.
    view->configuration.maskType.accept(MaskType::phonePlus7());
    // The mask supplies +7, the brackets, the blanks and the dashes around these ten digits.
    view->input.value.accept("9001234567");
    EXPECT_EQ(text(), "+7 (900) 123-45-67");
    events.clear();
    view->input.value.accept("");
    EXPECT_EQ(text(), "+7 (");
    // The reported value leaves out the blank and the bracket: "+7 (" on screen becomes "+7" in
    // the event.
    EXPECT_EQ(events, std::vector<std::string>{"value +7"});
    EXPECT_DOUBLE_EQ(view->lblHint()->alpha(), 1);
}

TEST_F(TextInputTest, PhoneMaskReportsDigitsAndShowsSpacedText) {
    // The app switches keyboard avoidance on at start; its toolbar brings the Done button.
    uikit::KeyboardAvoidance::shared().setEnabled(true);
    view->configuration.maskType.accept(MaskType::phone());
    focus();
    driver.type("9001234567");
    // The digits are shown in groups of three, three, two and two. Only the value event carries
    // them without blanks; the events that end editing carry the text as shown.
    EXPECT_EQ(text(), "900 123 45 67");
    EXPECT_EQ(events.back(), "value 9001234567");
    events.clear();
    driver.pressReturn();  // the last field of its form: the return key ends editing
    // The return key has ended editing, so the field needs focus again before Done can be tapped.
    // This is the "start" in the middle of the expected list.
    driver.focus(view->tfInput());
    driver.tapKeyboardDone();
    // Both ways of finishing report in the same order: done first, then the key or button that was
    // used, then the end of editing.
    EXPECT_EQ(events, (std::vector<std::string>{"done 900 123 45 67", "return 900 123 45 67", "end 900 123 45 67",
                                                "start", "done 900 123 45 67", "toolbar 900 123 45 67",
                                                "end 900 123 45 67"}));
    // The setting lives in a shared object that outlasts this test, so it is switched off again
    // for the tests that follow.
    uikit::KeyboardAvoidance::shared().setEnabled(false);
}

TEST_F(TextInputTest, MaxCharactersRefuseLongerEdits) {
    view->configuration.maxCharactersCount.accept(4);
    focus();
    driver.type("12345");
    // The 5 would be a fifth character and is refused, while the four already accepted stay.
    EXPECT_EQ(text(), "1234");
}

TEST_F(TextInputTest, PasswordEyeShowsAndHidesTheText) {
    view->configuration.passwordMode.accept(true);
    // The eye's container was hidden until now and needs a frame before it can be tapped.
    layout();
    const auto eye = [this] { return view->ivIconVisible()->image()->name(); };
    EXPECT_FALSE(view->iconVisibleContainer()->isHidden());
    EXPECT_TRUE(view->tfInput()->isSecureTextEntry());
    EXPECT_EQ(eye(), "icn_visible");
    driver.tap(view->iconVisibleContainer());
    EXPECT_FALSE(view->tfInput()->isSecureTextEntry());
    // The name is compared letter by letter, so the spelling here has to stay equal to the
    // asset's.
    EXPECT_EQ(eye(), "icn_no_visiblity");
    driver.tap(view->iconVisibleContainer());
    EXPECT_TRUE(view->tfInput()->isSecureTextEntry());
    EXPECT_EQ(eye(), "icn_visible");

    // The last tap left the text hidden, so leaving password mode has to reveal it as well as
    // remove the eye.
    view->configuration.passwordMode.accept(false);
    EXPECT_TRUE(view->iconVisibleContainer()->isHidden());
    EXPECT_FALSE(view->tfInput()->isSecureTextEntry());
}

TEST_F(TextInputTest, IconsJoinAndLeaveTheInputRow) {
    const auto image = R::image::icn_contract().image();
    view->configuration.icon.accept(image);
    // Accepting an icon twice must not add its container twice: three views plus one makes four.
    view->configuration.icon.accept(image);
    const auto& row = view->inputStack()->arrangedSubviews();
    // Has to be an ASSERT, because row[1] below must not be read from a shorter row.
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row[1], view->iconContainer());
    view->configuration.icon.accept(std::nullopt);
    EXPECT_EQ(view->inputStack()->arrangedSubviews().size(), 3u);
    EXPECT_FALSE(view->ivIcon()->image());

    view->configuration.rightIcon.accept(R::image::icn_dropDown().image());
    layout();
    EXPECT_FALSE(view->iconRightContainer()->isHidden());
    EXPECT_EQ(uikit::toString(view->ivIconRight()->frame().size), uikit::toString(uikit::CGSize{16, 16}));
}

// The taps land near the corner of the view, not on its middle, and the whole box must still pass
// focus to the field. The two relays at the end move focus without any touch.
TEST_F(TextInputTest, ATapAnywhereFocusesUnlessDisabled) {
    view->configuration.enabled.accept(false);
    layout();
    driver.tap(view, {5, 5});
    EXPECT_FALSE(view->tfInput()->isFirstResponder());
    view->configuration.enabled.accept(true);
    driver.tap(view, {5, 5});
    EXPECT_TRUE(view->tfInput()->isFirstResponder());
    view->input.resingFirstResponder.accept(rx::Unit());
    EXPECT_FALSE(view->tfInput()->isFirstResponder());
    view->input.becomeFirstResponder.accept(rx::Unit());
    EXPECT_TRUE(view->tfInput()->isFirstResponder());
}

}  // namespace
