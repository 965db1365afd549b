/*
 * Checks the touch feedback, the enabled and loading states, the styles and the title layout of
 * the buttons in a real window. The fixture puts one red button into the window, and most tests
 * drive it by touches, by relays bound to its binders or by direct calls. Time moves only when a
 * test advances the driver, so the alpha on screen can be read at exact points of a fade. Tables
 * of cases run against the same button, which means a case starts from whatever state the previous
 * one left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "App/AppLayers/Presentation/UIKit/Buttons/AnimateTapView.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/text/UITextField.h"

namespace {

using namespace std::chrono_literals;
using uikit::CGRect;
using uikit::UIColor;
using uikit::UIView;

class ButtonTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        button->setFrame({20, 100, 200, 48});
        button->setTitle("Отправить", uikit::UIButton::State::normal);
        window->addSubview(button);
    }
    // A finger down at the centre of `view`, held until the sequence ends or is cancelled.
    std::unique_ptr<uikit::TouchSequence> press(const std::shared_ptr<UIView>& view) {
        // The touch is placed in window coordinates, so the view's bounds are converted first. The
        // fixture's button at {20, 100, 200, 48} gives the point (120, 124).
        const auto frame = view->convert(view->bounds(), window.get());
        return std::make_unique<uikit::TouchSequence>(window, uikit::CGPoint{frame.midX(), frame.midY()});
    }

    std::shared_ptr<CommonButton> button = CommonButton::create(CommonButton::Style::solidRed);
    // Declared after the button, so it is destroyed first and the bindings end before the button
    // goes.
    rx::DisposeBag bag;
};

TEST_F(ButtonTest, PressFadesToHalfAndReturnsAfterTheDelay) {
    // Makes a new view per call, below the button, which ends at y 148. The second one lies in
    // front of the first at the same place, so it is the one the touch finds.
    const auto tapView = [this] {
        auto view = AnimateTapView::create(CGRect{20, 200, 100, 100});
        window->addSubview(view);
        return std::shared_ptr<UIView>(view);
    };
    struct Case {
        const char* name;
        // A function rather than a view, so a tap view enters the window only when its case runs.
        std::function<std::shared_ptr<UIView>()> subject;
        bool cancelled;
    };
    const Case cases[] = {
        {"button, touch ended", [this] { return std::shared_ptr<UIView>(button); }, false},
        {"button, touch cancelled", [this] { return std::shared_ptr<UIView>(button); }, true},
        {"tap view, touch ended", tapView, false},
        {"tap view, touch cancelled", tapView, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto subject = c.subject();
        auto touch = press(subject);
        driver.advance(150ms);
        EXPECT_DOUBLE_EQ(subject->presentation().alpha, 0.5);
        if (c.cancelled)
            touch->cancel();
        else
            touch->end();
        driver.advance(150ms);
        EXPECT_DOUBLE_EQ(subject->presentation().alpha, 0.5) << "the fade back waits 0.15 s";
        driver.advance(150ms);
        // The presentation is what the screen shows at this moment of the fade, while alpha() is
        // the value the view has been set to; both must be back at 1. The next case on the same
        // button also relies on this, as its press records the alpha it finds.
        EXPECT_DOUBLE_EQ(subject->presentation().alpha, 1);
        EXPECT_DOUBLE_EQ(subject->alpha(), 1);
    }
}

// A disabled button keeps its disabled look after a touch instead of looking enabled.
TEST_F(ButtonTest, PressOnADisabledButtonReturnsToTheDisabledLook) {
    rx::BehaviorRelay<bool> valid(false);
    valid.asObservable().bind(button->enabledAlphaBinder()).disposed(bag);
    // Without this starting point the later check for 0.7 would not show that the press returned
    // to the disabled look.
    ASSERT_DOUBLE_EQ(button->alpha(), 0.7);

    driver.tap(button);
    // Covers the release delay and the fade back, 0.15 s each.
    driver.advance(300ms);
    EXPECT_DOUBLE_EQ(button->presentation().alpha, 0.7);
    EXPECT_FALSE(button->isEnabled());

    // Becoming valid while the finger is down: the release goes to the enabled look.
    auto touch = press(button);
    // The press has found the alpha 0.7, so this change must replace the value the release goes
    // back to; otherwise the button would end up enabled but pale.
    valid.accept(true);
    touch->end();
    driver.advance(300ms);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ButtonTest, EnabledBinderSetsAlphaAndEnabledState) {
    struct Case {
        bool value;
        double alpha;
    };
    rx::BehaviorRelay<bool> valid(true);
    valid.asObservable().bind(button->enabledAlphaBinder()).disposed(bag);
    // The relay starts with true, so the three values cross the change in both directions and
    // return to the disabled look once more.
    for (const auto& c : {Case{false, 0.7}, Case{true, 1.0}, Case{false, 0.7}}) {
        SCOPED_TRACE(c.value);
        valid.accept(c.value);
        EXPECT_DOUBLE_EQ(button->alpha(), c.alpha);
        EXPECT_EQ(button->isEnabled(), c.value);
    }
}

// Loading is a state and not a count: after two starts a single stop unlocks the button and the
// area again.
TEST_F(ButtonTest, LoadingShowsTheSpinnerAndLocksTheButtonAndItsArea) {
    struct Case {
        const char* name;
        std::vector<bool> calls;  // true: startLoading, false: stopLoading
        bool loading;
    };
    const Case cases[] = {
        {"start", {true}, true},
        {"start twice, stop once", {true, true, false}, false},
        {"stop while idle", {false}, false},
        {"start, stop, start", {true, false, true}, true},
    };
    auto area = UIView::create(CGRect{0, 300, 390, 200});
    window->addSubview(area);
    // Hands the button a separate part of the screen, which is locked and unlocked together with
    // the button.
    button->setInternalView(area);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool start : c.calls) start ? button->startLoading() : button->stopLoading();
        // The title fades, so its alpha on screen is read only after the animation has had time to
        // end.
        driver.advance(300ms);
        EXPECT_EQ(button->isUserInteractionEnabled(), !c.loading);
        EXPECT_EQ(area->isUserInteractionEnabled(), !c.loading);
        EXPECT_EQ(button->indicator()->isAnimating(), c.loading);
        EXPECT_EQ(button->indicator()->isHidden(), !c.loading);
        EXPECT_DOUBLE_EQ(button->titleLabel()->presentation().alpha, c.loading ? 0 : 1);
        // Two of the cases end while loading; this brings the button back to idle so that the next
        // sequence of calls starts from a known state.
        button->stopLoading();
    }
}

TEST_F(ButtonTest, StartLoadingClosesTheKeyboardAnywhereInTheWindow) {
    auto form = UIView::create(CGRect{0, 300, 390, 200});
    auto field = uikit::UITextField::create(CGRect{20, 20, 300, 40});
    form->addSubview(field);
    window->addSubview(form);
    // The field must really have the focus first, or the check that loading takes it away would
    // pass for nothing.
    ASSERT_TRUE(driver.focus(field));

    button->setInternalView(form);
    button->startLoading();
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(form->isUserInteractionEnabled());
    // Hit testing leaves out a view with interaction switched off together with its subviews, so a
    // tap at the field must not reach it and bring the keyboard back.
    EXPECT_NE(driver.tap(field), field);
    EXPECT_FALSE(field->isFirstResponder());
}

// The area here belongs to no window. It is still locked, but the field being edited elsewhere
// keeps its focus.
TEST_F(ButtonTest, StartLoadingWithADetachedAreaLocksItWithoutEndingEditing) {
    auto field = uikit::UITextField::create(CGRect{20, 300, 300, 40});
    window->addSubview(field);
    ASSERT_TRUE(driver.focus(field));
    auto detached = UIView::create();
    button->setInternalView(detached);

    button->startLoading();
    EXPECT_FALSE(detached->isUserInteractionEnabled());
    EXPECT_TRUE(field->isFirstResponder());
}

TEST_F(ButtonTest, ActivityBindingStartsAndStopsLoading) {
    rx::BehaviorRelay<bool> activity(false);
    // The relay's initial false arrives at once and asks an idle button to stop, which must do no
    // harm to the steps that follow.
    activity.asObservable().bind(button->activityBinding()).disposed(bag);
    activity.accept(true);
    EXPECT_TRUE(button->indicator()->isAnimating());
    EXPECT_FALSE(button->isUserInteractionEnabled());
    activity.accept(false);
    EXPECT_FALSE(button->indicator()->isAnimating());
    EXPECT_TRUE(button->isUserInteractionEnabled());
}

TEST_F(ButtonTest, StylesSetTitleBackgroundAndBorder) {
    const auto& colors = UIConfig::shared().colors;
    struct Case {
        CommonButton::Style style;
        const char* name;
        UIColor title;
        UIColor background;
        double borderWidth;
    };
    const Case cases[] = {
        {CommonButton::Style::solidRed, "solidRed", colors.grayscale.white, colors.red.main, 0},
        {CommonButton::Style::borderRed, "borderRed", colors.red.main, UIColor::white(), 1},
        {CommonButton::Style::solidBlue, "solidBlue", colors.blue.blue_004391, colors.blue.blue_F1F7FD, 0},
        {CommonButton::Style::plainGray, "plainGray", colors.grayscale.gray_828282, colors.grayscale.white, 0},
        // Restyling a bordered button removes its border.
        {CommonButton::Style::solidRed, "solidRed after borderRed", colors.grayscale.white, colors.red.main, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->apply(c.style);
        EXPECT_EQ(button->titleColor(uikit::UIButton::State::normal), c.title);
        EXPECT_EQ(button->backgroundColor(), c.background);
        EXPECT_DOUBLE_EQ(button->layer().borderWidth(), c.borderWidth);
        EXPECT_DOUBLE_EQ(button->layer().cornerRadius(), 6);
        EXPECT_EQ(button->titleLabel()->font().fontName(), "MyriadPro-Semibold");
        EXPECT_DOUBLE_EQ(button->titleLabel()->font().pointSize(), 16);
        // The border colour matters only where a border is drawn, so the styles of width 0 leave
        // it unchecked.
        if (c.borderWidth > 0) {
            EXPECT_EQ(button->layer().borderColor(), colors.red.main.withAlphaComponent(0.3));
        }
        // Puts the border back after each case, so every later style, and not just the last one in
        // the table, has to remove it by itself.
        button->apply(CommonButton::Style::borderRed);
    }
}

// The title is far too long for a button 160 wide. It has to stay on one line and shrink, at the
// least to half of the 16 point font, which is 8 points.
TEST_F(ButtonTest, LongTitleShrinksOnOneLineInsideTheSideInsets) {
    auto narrow = CommonButton::create(CommonButton::Style::solidRed);
    narrow->setTitle("Оформить заявку на доставку сегодня", uikit::UIButton::State::normal);
    window->addSubview(narrow);
    narrow->makeConstraints([](uikit::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(20);
        make.top().equalToSuperview().offset(200);
        make.width().equalTo(160);
    });
    narrow->setHeight(48);
    // Frames come from the constraints only once a layout pass has run.
    layout();

    EXPECT_EQ(uikit::toString(narrow->frame()), uikit::toString(CGRect{20, 200, 160, 48}));
    const auto label = narrow->titleLabel();
    EXPECT_EQ(label->numberOfLines(), 1);
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_DOUBLE_EQ(label->minimumScaleFactor(), 0.5);
    // The label's frame is in the button's coordinates: 160 less 20 on either side leaves the span
    // from 20 to 140.
    EXPECT_GE(label->frame().minX(), 20);
    EXPECT_LE(label->frame().maxX(), 140);
}

}  // namespace
