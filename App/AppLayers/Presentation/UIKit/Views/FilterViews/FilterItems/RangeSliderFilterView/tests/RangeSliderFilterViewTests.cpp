/*
 * Drives a range filter placed in a test window the way a customer would and checks that its two
 * fields, their hints, its two thumbs and its two relays agree. Most tests walk a table of cases
 * over one view: show a model, type or drag, then compare what is on screen with what the relays
 * hold. The fixture records both relays from the start, so a test can check how often a value was
 * reported as well as which one. As a relay replays its current value to a new subscriber, both
 * recordings begin with an empty value.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using SliderModel = RangeSliderFilterView::Model;
using Values = std::vector<std::optional<double>>;

// Leaves both choices and both digit counts empty, so the defaults apply: one fraction digit and
// 256 integer digits.
SliderModel bounds(double min, double max) {
    return SliderModel{.minValue = min, .maxValue = max};
}

class RangeSliderFilterViewTest : public KitTestCase {
protected:
    // Runs before SetUp creates the view, so the hint words are in place by then. Fixed words let
    // the tests compare whole hints such as "от 10580.0".
    RangeSliderFilterViewTest() {
        LocalizationService::shared()->replaceStrings(
            {{"filter_filterItem_slider_minValue_hint", "от"}, {"filter_filterItem_slider_maxValue_hint", "до"}});
    }
    void SetUp() override {
        KitTestCase::SetUp();
        view = RangeSliderFilterView::create();
        window->addSubview(view);
        // The side insets set the width of the view and with it the length of the slider's track,
        // on which the drag test's distances depend.
        view->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview().inset(20);
        });
        layout();
        // Subscribing delivers the current empty value at once, which is the first entry of both
        // vectors. The callbacks write into the fixture, and the bag is its last member, so it is
        // destroyed first and ends them while the vectors still exist.
        view->minValueRelay().asObservable().subscribe([this](std::optional<double> v) { lower.push_back(v); }).disposed(bag);
        view->maxValueRelay().asObservable().subscribe([this](std::optional<double> v) { upper.push_back(v); }).disposed(bag);
    }
    // Lays out after the model is set, so that frames and thumb positions match it before a test
    // reads or drags them.
    void show(SliderModel model) {
        view->setModel(std::move(model));
        layout();
    }
    // Types into a field and leaves it.
    void typeAndLeave(const std::shared_ptr<TextInputView>& input, const std::string& text) {
        // Typing alone reports nothing; dismissing the keyboard ends the editing, and that makes
        // the view take the value. A failed assertion here leaves this helper only, and the
        // calling test runs on.
        ASSERT_TRUE(driver.type(input->tfInput(), text));
        driver.dismissKeyboard();
    }
    static std::string text(const std::shared_ptr<TextInputView>& input) { return input->tfInput()->text(); }
    static std::string hint(const std::shared_ptr<TextInputView>& input) { return input->configuration.hint.value(); }
    // Index 0 is the lower value and index 1 the upper one.
    std::vector<double> thumbs() const {
        return {view->rangeSlider()->value().begin(), view->rangeSlider()->value().end()};
    }

    std::shared_ptr<RangeSliderFilterView> view;
    Values lower;
    Values upper;
    rx::DisposeBag bag;
};

// A chosen value goes into its field and leaves the bare word as hint, while a missing one leaves
// the field empty and puts the bound into the hint. With a minimum of 10, a choice of 20.5 gives
// "20.5" and "от", but a choice of 10 counts as none and gives "" and "от 10.0".
TEST_F(RangeSliderFilterViewTest, AModelSetsHintsFieldsThumbsStepAndMask) {
    struct Case {
        const char* name;
        SliderModel model;
        std::string minText, maxText, minHint, maxHint;
        std::vector<double> thumbs;
        double step;
        int integerCount, fractionalCount;
        bool upperThumbTakesTouches;
    };
    // The step is one unit of the last fraction digit: no count means one digit and 0.1, two
    // digits give 0.01 and zero digits give 1. Zero digits also drop the point from the field, so
    // 25 shows as "25", while the hint keeps "100.0".
    const Case cases[] = {
        {"bounds only", bounds(10580, 25800), "", "", "от 10580.0", "до 25800.0", {10580, 25800}, 0.1, 256, 1, true},
        {"no fraction digits", {.minValue = 0, .maxValue = 100, .fractionalCount = 0}, "", "", "от 0.0", "до 100.0",
         {0, 100}, 1, 256, 0, true},
        {"no fraction digits, a restored choice without a lone point",
         {.minValue = 0, .maxValue = 100, .currentMinValue = 25, .fractionalCount = 0}, "25", "", "от", "до 100.0",
         {25, 100}, 1, 256, 0, true},
        {"two fraction digits and few integer ones",
         {.minValue = 0.5, .maxValue = 9.75, .fractionalCount = 2, .integerCount = 3}, "", "", "от 0.5", "до 9.75",
         {0.5, 9.75}, 0.01, 3, 2, true},
        {"a restored choice shows in the fields",
         {.minValue = 10, .maxValue = 90, .currentMinValue = 20.5, .currentMaxValue = 70}, "20.5", "70.0", "от", "до",
         {20.5, 70}, 0.1, 256, 1, true},
        {"a choice at the bounds is none",
         {.minValue = 10, .maxValue = 90, .currentMinValue = 10, .currentMaxValue = 90}, "", "", "от 10.0", "до 90.0",
         {10, 90}, 0.1, 256, 1, true},
        {"equal values pin the upper thumb",
         {.minValue = 10, .maxValue = 90, .currentMinValue = 40, .currentMaxValue = 40}, "40.0", "40.0", "от", "до",
         {40, 40}, 0.1, 256, 1, false},
    };
    // The cases share one view, so they also check that a model clears what the one before it
    // left: the "25" of the third case must be gone in the fourth.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(c.model);
        EXPECT_EQ(text(view->tvMinValue()), c.minText);
        EXPECT_EQ(text(view->tvMaxValue()), c.maxText);
        EXPECT_EQ(hint(view->tvMinValue()), c.minHint);
        EXPECT_EQ(hint(view->tvMaxValue()), c.maxHint);
        EXPECT_EQ(thumbs(), c.thumbs);
        EXPECT_DOUBLE_EQ(view->rangeSlider()->snapStepSize(), c.step);
        const auto mask = TextInputView::MaskType::decimalNumber(c.integerCount, c.fractionalCount).format();
        EXPECT_EQ(view->tvMinValue()->configuration.maskType.value().format(), mask);
        EXPECT_EQ(view->tvMaxValue()->configuration.maskType.value().format(), mask);
        // At equal values the thumbs lie on the same spot, and the upper one must then stop taking
        // touches.
        EXPECT_EQ(view->rangeSlider()->thumbViews()[1]->isUserInteractionEnabled(), c.upperThumbTakesTouches);
    }
    // A model writes no relay.
    EXPECT_EQ(lower, Values{std::nullopt});
    EXPECT_EQ(upper, Values{std::nullopt});
}

// The two ends follow different rules. A lower value is held between the minimum and the upper
// value, so with 10, 20, 70 and 90 a typed 5 becomes 10 and 75.5 becomes 70. An upper value under
// the lower one is not moved up to it but jumps to the maximum: 15 becomes 90, while 20 may stay.
TEST_F(RangeSliderFilterViewTest, TypedValuesAreKeptInsideTheBoundsAndTheOtherValue) {
    enum class Field { lower, upper };
    struct Case {
        const char* name;
        Field field;
        std::string typed;
        double expected;
        std::string shown;  // the field after leaving it
    };
    const Case cases[] = {
        {"a lower value inside", Field::lower, "25", 25, "25.0"},
        {"a lower value below the minimum", Field::lower, "5", 10, ""},
        {"a lower value above the maximum stops at the upper value", Field::lower, "95", 70, "70.0"},
        {"a lower value above the upper value stops at it", Field::lower, "75.5", 70, "70.0"},
        {"an emptied lower field", Field::lower, "", 10, ""},
        {"an upper value inside", Field::upper, "60.5", 60.5, "60.5"},
        {"an upper value above the maximum", Field::upper, "120", 90, ""},
        {"an upper value at the lower value", Field::upper, "20", 20, "20.0"},
        {"an upper value below the lower value opens the range to the maximum", Field::upper, "15", 90, ""},
        {"an upper value below the minimum", Field::upper, "5", 90, ""},
        {"an emptied upper field", Field::upper, "", 90, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the model again for each case brings the other end back to 20 or 70, against
        // which the typed value is checked.
        show({.minValue = 10, .maxValue = 90, .currentMinValue = 20, .currentMaxValue = 70});
        const auto input = c.field == Field::lower ? view->tvMinValue() : view->tvMaxValue();
        // The model has just filled the field with "20.0" or "70.0"; emptying it makes the typed
        // text its whole content, and covers the cases that type nothing.
        input->tfInput()->setText("");
        typeAndLeave(input, c.typed);
        const auto& relay = c.field == Field::lower ? view->minValueRelay() : view->maxValueRelay();
        EXPECT_EQ(relay.value(), c.expected);
        EXPECT_EQ(thumbs()[c.field == Field::lower ? 0 : 1], c.expected);
        EXPECT_EQ(text(input), c.shown);
        // A value at its bound moves into the hint.
        if (c.shown.empty()) {
            // A lower value pushed to 10 leaves an empty field with the hint "от 10.0".
            EXPECT_EQ(hint(input), (c.field == Field::lower ? "от " : "до ") + RangeSliderFilterView::numberText(c.expected));
        }
    }
}

// Reading is strict: the whole text must be one number, so a space, a decimal comma or a trailing
// letter gives none instead of the part before it. "nan" and "inf" are refused too, though common
// C parsers accept them.
TEST_F(RangeSliderFilterViewTest, OnlyNumbersInTheCLocaleAreRead) {
    struct Case {
        const char* text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"12", 12},      {"12.5", 12.5},       {"-3", -3},           {"+4.25", 4.25},      {".5", 0.5},
        {"1e3", 1000},   {"2.5E-1", 0.25},     {"", std::nullopt},   {" 5", std::nullopt}, {"5 ", std::nullopt},
        {"1,5", std::nullopt}, {"5x", std::nullopt}, {"abc", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
        {"+", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RangeSliderFilterView::readNumber(c.text), c.expected);
    }
    struct Written {
        double value;
        const char* text;
    };
    // Whole numbers get ".0" here whatever the model's digit count; dropping it for zero fraction
    // digits is the field's own matter.
    const Written written[] = {{5, "5.0"}, {2.5, "2.5"}, {10580, "10580.0"}, {0.1, "0.1"}, {-3, "-3.0"}};
    for (const auto& w : written) EXPECT_EQ(RangeSliderFilterView::numberText(w.value), w.text);
}

// With no model there are no bounds to hold a value to, so 42 passes unchanged. An emptied field
// reports 0, where a model would give its bound.
TEST_F(RangeSliderFilterViewTest, WithoutAModelTypedValuesStandAsTheyAre) {
    typeAndLeave(view->tvMinValue(), "42");
    EXPECT_EQ(view->minValueRelay().value(), 42.0);
    EXPECT_EQ(hint(view->tvMinValue()), "");
    typeAndLeave(view->tvMaxValue(), "");
    EXPECT_EQ(view->maxValueRelay().value(), 0.0);
}

TEST_F(RangeSliderFilterViewTest, LettingAThumbGoReportsItsValueAlsoBesideTheSlider) {
    // 322 points of track over 0…322: a point of drag is one of value.
    struct Case {
        const char* name;
        std::size_t thumb;
        uikit::CGPoint translation;
        Values lower, upper;
        std::string minText, maxText;
    };
    // The lower thumb goes from 0 by 100 to 100, and the upper one from 322 by -22 to 300, even
    // though the finger ends 120 points lower. The third drag starts at 50 and would end at -350,
    // so it stops at 0; as that is the minimum, the field stays empty.
    const Case cases[] = {
        {"the lower thumb", 0, {100, 0}, {std::nullopt, 100}, {std::nullopt}, "100", ""},
        {"the upper thumb, let go below the slider", 1, {-22, 120}, {std::nullopt}, {std::nullopt, 300}, "", "300"},
        {"the lower thumb back to the minimum", 0, {-400, 0}, {std::nullopt, 0}, {std::nullopt}, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Zero fraction digits make the step 1, so the drags end on whole values and the fields
        // show no point.
        show({.minValue = 0, .maxValue = 322, .fractionalCount = 0});
        // Only the third case moves this far left. It needs the lower thumb away from the minimum
        // first, or the drag would have nowhere to go.
        if (c.translation.x < -300) {
            view->setModel(SliderModel{.minValue = 0, .maxValue = 322, .currentMinValue = 50, .fractionalCount = 0});
            layout();
        }
        // Drops what earlier cases recorded and keeps the empty first entry with which the
        // expected lists begin.
        lower = {std::nullopt};
        upper = {std::nullopt};
        // One whole drag may add one value to the moved thumb's list and none to the other, so
        // values passed on the way must not be reported.
        driver.pan(view->rangeSlider()->thumbViews()[c.thumb], c.translation);
        EXPECT_EQ(lower, c.lower);
        EXPECT_EQ(upper, c.upper);
        EXPECT_EQ(text(view->tvMinValue()), c.minText);
        EXPECT_EQ(text(view->tvMaxValue()), c.maxText);
        // These writes land in the recordings as well, which is harmless because the next case
        // resets them before its drag.
        view->minValueRelay().accept(0);
        view->maxValueRelay().accept(322);
    }
    // The last case ended at the minimum, so the bound is back in the hint.
    EXPECT_EQ(hint(view->tvMinValue()), "от 0.0");
}

// The window gets its height before the model is shown, because show() does the layout. One end is
// chosen and the other is not, so the picture holds both a filled field and one with its bound as
// hint.
TEST_F(RangeSliderFilterViewTest, RangeOnScreen) {
    window->setFrame({0, 0, screenWidth, 180});
    show({.minValue = 10580, .maxValue = 25800, .currentMinValue = 12000, .currentMaxValue = std::nullopt});
    EXPECT_SCREENSHOT(*window, "range-filter", 2);
}

}  // namespace
