/*
 * Drives two filter controls through a test window: a list of switch rows, and a range control
 * with two text fields and a slider. Each fixture subscribes to its control's streams in SetUp and
 * collects the reported values in vectors, so a test acts on the control and then reads the
 * vectors. The toggle tests look at which taps are reported and at what a rebuild leaves behind.
 * The range tests cover hints, the limits put on typed numbers and dragged thumbs. The last test
 * checks number formatting alone, without a window.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView/ToggleFilterView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using ToggleItem = ToggleFilterView::Item;

class ToggleFilterListTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(list);
        list->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().inset(20);
        });
        list->onSwitchRelay().asObservable().subscribe([this](int index) { taps.push_back(index); }).disposed(bag);
    }
    // A view of another type gives null here, and an index past the last row throws.
    std::shared_ptr<ToggleFilterItemView> row(std::size_t index) const {
        return std::dynamic_pointer_cast<ToggleFilterItemView>(list->stvContainer()->arrangedSubviews().at(index));
    }
    // Rows 0 and 3 are enabled, 1 and 2 disabled. The tests refer to these positions, so the order
    // must stay.
    static std::vector<ToggleItem> items() {
        return {{.id = "x", .model = {.title = "Влагостойкий", .isOn = true, .isDisabled = false}},
                {.id = "y", .model = {.title = "Морозостойкий", .isOn = false, .isDisabled = true}},
                {.id = "z", .model = {.title = "Огнеупорный", .isOn = true, .isDisabled = true}},
                {.id = "w", .model = {.title = "Для пола", .isOn = false, .isDisabled = false}}};
    }

    std::shared_ptr<ToggleFilterView> list = ToggleFilterView::create();
    std::vector<int> taps;
    rx::DisposeBag bag;
};

TEST_F(ToggleFilterListTest, OnlyEnabledSwitchAreasReportTheirIndex) {
    list->configure(items());
    layout();
    driver.tap(row(3)->btnToggle());
    driver.tap(row(1)->btnToggle());
    driver.tap(row(0)->lblTitle());
    // The braces make a vector with the single element 3, not three elements. Of the three taps,
    // just the first lands on the switch area of an enabled row.
    EXPECT_EQ(taps, std::vector<int>{3}) << "a disabled row and a title take no taps";
    EXPECT_FALSE(row(3)->swToggle()->isOn()) << "the switch waits for new items";
}

TEST_F(ToggleFilterListTest, SwitchLookByStateAndRebuilds) {
    const auto& colors = UIConfig::shared().colors;
    list->configure(items());
    struct Expected {
        uikit::UIColor track;
        uikit::UIColor thumb;
    };
    // Entry i describes row i of items(), so this table, the loop's bound of 4 and items() have to
    // change together.
    const Expected expected[] = {{colors.red.red_E91E42.withAlphaComponent(0.4), colors.red.red_E91E42},
                                 {colors.grayscale.gray_F0F0F0, colors.grayscale.white},
                                 {colors.grayscale.gray_F0F0F0, colors.red.red_E91E42.withAlphaComponent(0.7)},
                                 {colors.grayscale.gray_B4B4B4, colors.grayscale.white}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row(i)->swToggle()->backgroundColor(), expected[i].track);
        EXPECT_EQ(row(i)->swToggle()->thumbTintColor(), expected[i].thumb);
        EXPECT_EQ(row(i)->lblTitle()->text(), items()[i].model.title);
    }
    const auto first = row(0);
    // The item that stood at position 3 is now alone at position 0, so its tap must report 0: the
    // index follows the current list, not the earlier one.
    list->configure({items()[3]});
    ASSERT_EQ(list->stvContainer()->arrangedSubviews().size(), 1u);
    layout();
    // A removed row is off screen, where no finger reaches it: its button is fired directly.
    first->btnToggle()->sendActions(uikit::UIControl::Event::touchUpInside);
    driver.tap(row(0)->btnToggle());
    EXPECT_EQ(taps, std::vector<int>{0}) << "a removed row never reports";
    list->configure({});
    EXPECT_TRUE(list->stvContainer()->arrangedSubviews().empty());
}

using RangeModel = RangeSliderFilterView::Model;

class RangeFilterBoundsTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        // The hints start with these localized words. Fixing them before a test sets a model lets
        // it compare whole texts such as "от 10580.0", whatever language the app uses.
        LocalizationService::shared()->replaceStrings(
            {{"filter_filterItem_slider_minValue_hint", "от"}, {"filter_filterItem_slider_maxValue_hint", "до"}});
        window->addSubview(range);
        range->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.right().equalToSuperview().inset(20);
        });
        // compactMap drops empty values, so the vectors hold only real numbers and can be expected
        // to stay empty while no bound is reported.
        range->minValueRelay().asObservable().compactMap().subscribe([this](double v) { lowers.push_back(v); }).disposed(bag);
        range->maxValueRelay().asObservable().compactMap().subscribe([this](double v) { uppers.push_back(v); }).disposed(bag);
    }
    // Deleting up to 20 characters clears what an earlier case left in the field, so the new text
    // is not appended to it. Empty text leaves the field blank, which is itself a case. Dismissing
    // the keyboard ends the edit before the test reads the result.
    void typeAndLeave(const std::shared_ptr<TextInputView>& input, const std::string& text) {
        driver.focus(input->tfInput());
        driver.deleteBackward(20);
        if (!text.empty()) driver.type(text);
        driver.dismissKeyboard();
    }

    std::shared_ptr<RangeSliderFilterView> range = RangeSliderFilterView::create();
    std::vector<double> lowers;
    std::vector<double> uppers;
    rx::DisposeBag bag;
};

TEST_F(RangeFilterBoundsTest, ModelShowsTheChosenBoundsAndWritesNoRelay) {
    // No bound is chosen here, so the fields stay blank, the hints carry the ends of the range and
    // the thumbs stand at those ends.
    range->setModel(RangeModel{.minValue = 10580, .maxValue = 25800});
    EXPECT_EQ(range->tvMinValue()->tfInput()->text(), "");
    EXPECT_EQ(range->tvMinValue()->configuration.hint.value(), "от 10580.0");
    EXPECT_EQ(range->tvMaxValue()->configuration.hint.value(), "до 25800.0");
    EXPECT_EQ(range->rangeSlider()->value(), (std::vector<uikit::CGFloat>{10580, 25800}));
    // With no fractional count given the step is 0.1; the next model asks for 0 decimals and gets
    // a step of 1.
    EXPECT_DOUBLE_EQ(range->rangeSlider()->snapStepSize(), 0.1);

    range->setModel(RangeModel{.minValue = 0, .maxValue = 100, .currentMinValue = 20, .currentMaxValue = 20, .fractionalCount = 0});
    // A chosen bound moves into the field, and the hint keeps only its word. With 0 decimals the
    // text is "20", not "20.0".
    EXPECT_EQ(range->tvMinValue()->tfInput()->text(), "20");
    EXPECT_EQ(range->tvMinValue()->configuration.hint.value(), "от");
    EXPECT_DOUBLE_EQ(range->rangeSlider()->snapStepSize(), 1);
    EXPECT_FALSE(range->rangeSlider()->thumbViews()[1]->isUserInteractionEnabled()) << "equal bounds: only the lower moves";
    EXPECT_TRUE(lowers.empty());
    EXPECT_TRUE(uppers.empty());
}

TEST_F(RangeFilterBoundsTest, TypedBoundsStayInTheRangeAndNeverPassEachOther) {
    range->setModel(RangeModel{.minValue = 0, .maxValue = 100, .currentMaxValue = 60, .fractionalCount = 1});
    struct Case {
        const char* name;
        bool lower;
        std::string typed;
        double expected;
    };
    // The cases share one control and build on each other. The upper bound is still 60 when 80 is
    // typed as the lower, so 60 is reported; blank text then returns the lower to 0. Next 500 is
    // cut to the range's end, 100, and 70 fits. Raising the upper bound first would change the
    // second result. The first case also shows that a comma is read as the decimal sign.
    const Case cases[] = {
        {"lower inside", true, "25,5", 25.5},
        {"lower above the chosen upper", true, "80", 60},
        {"lower empty", true, "", 0},
        {"upper above the range", false, "500", 100},
        {"upper inside", false, "70", 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeAndLeave(c.lower ? range->tvMinValue() : range->tvMaxValue(), c.typed);
        const auto& reported = c.lower ? lowers : uppers;
        // back() on an empty vector is undefined, so the test stops here if nothing was reported.
        // The vectors grow across the cases, and the newest value is the last.
        ASSERT_FALSE(reported.empty());
        EXPECT_DOUBLE_EQ(reported.back(), c.expected);
    }
    EXPECT_EQ(range->tvMinValue()->tfInput()->text(), "") << "a bound at its end stands in the hint";
    EXPECT_EQ(range->tvMinValue()->configuration.hint.value(), "от 0.0");
}

TEST_F(RangeFilterBoundsTest, ReleasedThumbReportsItsBound) {
    range->setModel(RangeModel{.minValue = 0, .maxValue = 100, .fractionalCount = 0});
    layout();
    const auto& slider = range->rangeSlider();
    // The difference of two slider positions turns values into a drag distance. The lower thumb
    // starts at 0, so reaching 40 takes position(40) - position(0); the upper one starts at 100,
    // so its distance to 70 is negative and it moves left.
    driver.pan(slider->thumbViews()[0], {slider->position(40) - slider->position(0), 0});
    // A whole drag gives one report, not one for each movement of the finger.
    ASSERT_EQ(lowers.size(), 1u);
    EXPECT_NEAR(lowers[0], 40, 1);
    EXPECT_TRUE(uppers.empty());
    driver.pan(slider->thumbViews()[1], {slider->position(70) - slider->position(100), 0});
    ASSERT_EQ(uppers.size(), 1u);
    EXPECT_NEAR(uppers[0], 70, 1);
}

// Whole numbers keep one decimal, as 5 gives "5.0", while 0.1 is printed without the long tail of
// its binary value.
TEST(RangeNumberTextTest, ShortestTextWithAPoint) {
    EXPECT_EQ(RangeSliderFilterView::numberText(5), "5.0");
    EXPECT_EQ(RangeSliderFilterView::numberText(2.5), "2.5");
    EXPECT_EQ(RangeSliderFilterView::numberText(10580), "10580.0");
    EXPECT_EQ(RangeSliderFilterView::numberText(0.1), "0.1");
}

}  // namespace
