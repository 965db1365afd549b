/*
 * Drives the filter views with taps, typing and drags, and checks both what they show and what
 * they report. The first half covers one collapsible parameter row by itself. The rest feeds lists
 * of parameters to a container, which builds a row with a matching control for each and publishes
 * the user's changes as actions. The container does not store a choice itself: the tests play the
 * part of the screen and hand it a new list when a choice is to be kept. Most tests must expand a
 * row before touching its control, since the content starts hidden.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/CheckBox/CheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupItemView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/RangeSliderFilterView/RangeSliderFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterItems/ToggleFilterView/ToggleFilterView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterParameterContainerView.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/tests/FilterSamples.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Filter/ProductFilterValue.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using ViewType = FilterContainerView::TypeFilter;
using ViewValues = FilterContainerView::Values;
using ViewItem = FilterContainerView::ModelItem;
using ViewAction = FilterContainerView::Action;

using filter_samples::checkboxItem;
using filter_samples::ids;
using filter_samples::value;

// Nothing is chosen, so tests that need a choice add it to their own copy.
ViewItem radioItem() {
    return ViewItem{.id = "color",
                    .type = ViewType::radiogroup,
                    .title = "Цвет",
                    .values = {value("r", "Красный"), value("g", "Зелёный"), value("b", "Синий")}};
}

ViewItem toggleItem() {
    return ViewItem{.id = "features",
                    .type = ViewType::toggle,
                    .title = "Свойства",
                    .values = {value("x", "Влагостойкий"), value("y", "Морозостойкий")},
                    .selectedValues = {value("x", "Влагостойкий")}};
}

// The digit limits are what the typing test runs into: 3 digits before the separator and 2 after
// it.
ViewItem valueItem() {
    return ViewItem{
        .id = "width",
        .type = ViewType::value,
        .title = "Ширина, мм",
        .valueTypeParameter = FilterContainerView::ValueTypeParameter{.integerCount = 3, .fractionCount = 2}};
}

// Neither bound is chosen, and no fraction digits are kept, so typed bounds such as 20 stay whole
// numbers.
ViewItem priceRangeItem() {
    return ViewItem{.id = "price",
                    .type = ViewType::range,
                    .title = "Цена",
                    .slider = FilterContainerView::Slider{.minValue = 0, .maxValue = 100, .fractionalCount = 0}};
}

// Sets up one row with plain content of a fixed height and records each state the row reports on a
// tap.
class FilterParameterRowTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(row);
        row->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
        row->setTitle("Бренд");
        row->setContent(content);
        row->setOnTap([this](bool expanded) { taps.push_back(expanded); });
        // The plain view has no size of its own, so this height is what the expanded row is
        // measured against.
        content->makeConstraints([](uikit::ConstraintMaker& make) { make.height().equalTo(80); });
        layout();
    }
    // Lays out first, so the tap lands where the title is now, after any earlier expanding or
    // collapsing.
    void tapTitle() {
        layout();
        driver.tap(row->stvTitleContainer());
    }

    std::shared_ptr<FilterParameterContainerView> row = FilterParameterContainerView::create();
    std::shared_ptr<uikit::UIView> content = uikit::UIView::create();
    std::vector<bool> taps;
};

TEST_F(FilterParameterRowTest, TitleRowTapsExpandAndCollapse) {
    EXPECT_TRUE(content->isHidden());
    EXPECT_EQ(row->imgDisclosure()->transform(), uikit::CGAffineTransform::rotation(0));
    // Measured while collapsed, to make the later check independent of the title's own height.
    const auto collapsedHeight = row->frame().height();

    tapTitle();
    EXPECT_FALSE(content->isHidden());
    EXPECT_EQ(row->imgDisclosure()->transform(), uikit::CGAffineTransform::rotation(std::numbers::pi));
    layout();
    EXPECT_DOUBLE_EQ(row->frame().height(), collapsedHeight + 24 + 80) << "the content under a 24-point gap";

    tapTitle();
    EXPECT_TRUE(content->isHidden());
    // The callback gets the state after the tap: true for the one that expanded the row, false for
    // the one that collapsed it.
    EXPECT_EQ(taps, (std::vector<bool>{true, false}));

    // New content while expanded: the first goes, the second comes hidden, the arrow turns back.
    tapTitle();
    // The row is expanded again before this, since replacing the content of a collapsed row would
    // not show that the state is reset.
    const auto second = uikit::UIView::create();
    row->setContent(second);
    EXPECT_EQ(content->superview(), nullptr);
    EXPECT_TRUE(second->isHidden());
    EXPECT_FALSE(row->isExpandedRelay.value());
    EXPECT_EQ(row->imgDisclosure()->transform(), uikit::CGAffineTransform::rotation(0));
    // If the old content were only hidden and not taken out, the stack would now hold one view
    // more.
    EXPECT_EQ(row->stvContainer()->arrangedSubviews().size(), 2u);
}

TEST_F(FilterParameterRowTest, DotSeparatorAndDisabledLook) {
    row->setIsShowSelectedIndicator(true);
    layout();
    // Converted into the title's coordinates, so the checks below describe the dot relative to the
    // title: 5 points past its right edge and 10 points down.
    const auto dot = row->selectedIndicator()->convert(row->selectedIndicator()->bounds(), row->lblTitle().get());
    EXPECT_FALSE(row->selectedIndicator()->isHidden());
    // The size is fixed in pixels, not points: on a screen of scale 2 the dot is 6 points wide, on
    // scale 3 it is 4.
    EXPECT_EQ(dot.width(), 12 / uikit::UIScreen::main().scale());
    EXPECT_EQ(dot.minY(), 10);
    EXPECT_EQ(dot.minX(), row->lblTitle()->bounds().width() + 5);
    row->setIsShowSelectedIndicator(false);
    EXPECT_TRUE(row->selectedIndicator()->isHidden());

    row->config.isVisibleSeparator.accept(false);
    // The settings are relays, so the pending work is run before the view is checked.
    driver.runUntilIdle();
    EXPECT_TRUE(row->separatorView()->isHidden());

    // Disabling affects only the content, which is dimmed to half and ignores touches. The title
    // row stays active, so the user can still open the row and see the choice.
    row->config.isEnabled.accept(false);
    driver.runUntilIdle();
    EXPECT_EQ(content->alpha(), 0.5);
    EXPECT_FALSE(content->isUserInteractionEnabled());
    tapTitle();
    EXPECT_TRUE(row->isExpandedRelay.value()) << "a disabled row still expands";
    row->config.isEnabled.accept(true);
    driver.runUntilIdle();
    EXPECT_EQ(content->alpha(), 1.0);
    EXPECT_TRUE(content->isUserInteractionEnabled());
}

// Holds a container that fills the window and collects its actions in order. Tests read actions by
// index, so an extra or a missing report shows up in the count.
class FilterContainerTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        // Fixes the words used in the range hints, so a test can compare a full hint such as "до
        // 60.0" whatever language the app is set to.
        LocalizationService::shared()->replaceStrings(
            {{"filter_filterItem_slider_minValue_hint", "от"}, {"filter_filterItem_slider_maxValue_hint", "до"}});
        makeContainer();
    }
    // A container of its own, as a filter screen opened afresh has.
    void makeContainer() {
        if (container) container->removeFromSuperview();
        container = FilterContainerView::create();
        window->addSubview(container);
        container->makeConstraints([](uikit::ConstraintMaker& make) { make.edges().equalToSuperview(); });
        container->action().subscribe([this](const ViewAction& action) { actions.push_back(action); }).disposed(bag);
        // A table test makes a new container for each case and expects exactly one action, so
        // reports from the case before must not be counted.
        actions.clear();
    }
    // Plays the screen's answer: setting the items is followed by a reload to bring the rows up to
    // date, and then by a layout, because the tests tap or measure right away.
    void show(std::vector<ViewItem> items) {
        container->setItems(std::move(items));
        container->reloadItems();
        layout();
    }
    // The index is the position among the rows shown, not in the list that was passed in. A
    // parameter without a row shifts those after it, and an index past the end throws.
    std::shared_ptr<FilterParameterContainerView> row(std::size_t index) const {
        return std::dynamic_pointer_cast<FilterParameterContainerView>(
            container->stvStackView()->arrangedSubviews().at(index));
    }
    // Gives null when the row holds another kind of control, which is why several tests assert the
    // result before using it.
    template <class Control>
    std::shared_ptr<Control> control(std::size_t index) const {
        return std::dynamic_pointer_cast<Control>(row(index)->content());
    }
    // Replaces the field's text as a user would. The 20 deletions are more than these fields ever
    // hold, and dismissing the keyboard ends the editing, after which the tests expect the report.
    void typeAndLeave(const std::shared_ptr<TextInputView>& input, const std::string& text) {
        driver.focus(input->tfInput());
        driver.deleteBackward(20);
        if (!text.empty()) driver.type(text);
        driver.dismissKeyboard();
    }
    // This is a tap, not a setter: a second call for the same row would collapse it. The layout
    // afterwards gives the revealed controls their frames.
    void expand(std::size_t index) {
        layout();
        driver.tap(row(index)->stvTitleContainer());
        layout();
    }

    std::shared_ptr<FilterContainerView> container;
    std::vector<ViewAction> actions;
    rx::DisposeBag bag;
};

TEST_F(FilterContainerTest, FirstListBuildsRowsLaterListsUpdateThemInPlace) {
    ViewItem noSlider = priceRangeItem();
    noSlider.id = "weight";
    noSlider.slider.reset();
    // Three parameters give two rows, so the radio group is row 1 although it comes third in the
    // list.
    show({checkboxItem(), noSlider, radioItem()});
    ASSERT_EQ(container->stvStackView()->arrangedSubviews().size(), 2u) << "a range without a slider has no row";
    // Each id is wrapped in a value just to reuse the id helper. The stored list leaves out the
    // range without a slider too, so stored items and rows keep matching positions.
    EXPECT_EQ(ids(std::vector<ViewValues>{ViewValues{.id = container->lastItems()[0].id},
                                          ViewValues{.id = container->lastItems()[1].id}}),
              (std::vector<std::string>{"brand", "color"}));
    EXPECT_EQ(row(0)->lblTitle()->text(), "Бренд");
    EXPECT_FALSE(row(0)->selectedIndicator()->isHidden());
    EXPECT_TRUE(row(1)->selectedIndicator()->isHidden());
    // The pointers are kept to tell a control updated in place from one built anew, which would
    // look the same but lose its state.
    const auto brandList = control<ListCheckBoxView>(0);
    const auto radio = control<RadioGroupView>(1);
    ASSERT_TRUE(brandList && radio);
    expand(0);
    expand(1);

    // The same list again changes nothing.
    show({checkboxItem(), noSlider, radioItem()});
    EXPECT_EQ(control<ListCheckBoxView>(0), brandList);

    // Only the radio parameter's choice changed: its row is refreshed in place and stays expanded.
    ViewItem chosen = radioItem();
    chosen.selectedValues = {value("g", "Зелёный")};
    // The range without a slider is missing from this list, which changes nothing, as it never had
    // a row.
    show({checkboxItem(), chosen});
    EXPECT_EQ(control<RadioGroupView>(1), radio);
    // Green is second among red, green and blue, so its index is 1.
    EXPECT_EQ(radio->select(), 1);
    EXPECT_FALSE(row(1)->selectedIndicator()->isHidden());
    EXPECT_TRUE(row(0)->isExpandedRelay.value());
    EXPECT_TRUE(row(1)->isExpandedRelay.value());
    EXPECT_TRUE(actions.empty()) << "a choice shown by the container is not reported";

    // A renamed parameter is redrawn; a new parameter is appended collapsed, and updated by later lists.
    ViewItem renamed = checkboxItem();
    renamed.title = "Производитель";
    // Appending puts the switches in row 2, after the rows that exist already, and the two earlier
    // rows stay where they are.
    show({renamed, chosen, toggleItem()});
    EXPECT_EQ(row(0)->lblTitle()->text(), "Производитель");
    ASSERT_EQ(container->stvStackView()->arrangedSubviews().size(), 3u);
    EXPECT_FALSE(row(2)->isExpandedRelay.value());
    ViewItem disabled = toggleItem();
    disabled.isEnabled = false;
    // Only the third parameter is passed, so its row must be found by id: matching by position
    // would hand the switches' data to row 0.
    show({disabled});
    EXPECT_EQ(container->stvStackView()->arrangedSubviews().size(), 3u) << "missing parameters keep their rows";
    EXPECT_EQ(row(2)->content()->alpha(), 0.5);
    EXPECT_FALSE(row(2)->content()->isUserInteractionEnabled());
}

// An empty list does not use up the first build. The next list that has parameters still gets its
// rows.
TEST_F(FilterContainerTest, EmptyFirstListShowsNothingUntilAListArrives) {
    show({});
    EXPECT_TRUE(container->stvStackView()->arrangedSubviews().empty());
    show({valueItem()});
    EXPECT_EQ(container->stvStackView()->arrangedSubviews().size(), 1u);
}

// An action holds the full set of checked values, not the single change. Starting from b, tapping
// c gives b and c, and then tapping b leaves c.
TEST_F(FilterContainerTest, CheckBoxTapsReportTheWholeChoice) {
    show({checkboxItem()});
    expand(0);
    // Fetches the control again for each tap and lays out after it, so the second tap works on
    // what the first one left on screen. No new list arrives in between.
    const auto tapBox = [&](std::size_t index) {
        const auto list = control<ListCheckBoxView>(0);
        driver.tap(list->itemsStack()->arrangedSubviews().at(index));
        layout();
    };
    tapBox(2);
    tapBox(1);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(ids(actions[0].values), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(ids(actions[1].values), (std::vector<std::string>{"c"}));
    EXPECT_EQ(actions[1].modelId, "brand");
    EXPECT_FALSE(actions[1].minValue);
}

TEST_F(FilterContainerTest, RadioTapReportsTheValueOfTheTappedRow) {
    ViewItem item = radioItem();
    item.selectedValues = {value("g", "Зелёный")};
    show({item});
    expand(0);
    const auto group = control<RadioGroupView>(0);
    EXPECT_EQ(group->select(), 1);
    driver.tap(group->itemsStack()->arrangedSubviews().at(2));
    // The second tap changes nothing in the choice, yet it is reported with the same value.
    driver.tap(group->itemsStack()->arrangedSubviews().at(2));
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(ids(actions[0].values), std::vector<std::string>{"b"});
    EXPECT_EQ(ids(actions[1].values), std::vector<std::string>{"b"}) << "the chosen row again";

    // The values come back in another order: the row that reads "Синий" still sends blue.
    ViewItem reordered = item;
    // The reordered list is blue, red, green. Green is still chosen, so the selected index moves
    // from 1 to 2, and blue is now tapped at index 0. Sending by the old position would give red.
    reordered.values = {value("b", "Синий"), value("r", "Красный"), value("g", "Зелёный")};
    show({reordered});
    EXPECT_EQ(group->select(), 2);
    layout();
    driver.tap(group->itemsStack()->arrangedSubviews().at(0));
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(ids(actions[2].values), std::vector<std::string>{"b"});
}

// Two taps arrive before the screen answers the first. If both were worked out from the stored
// list, the second would lose the first change.
TEST_F(FilterContainerTest, TwoQuickSwitchTapsAreBothKept) {
    show({toggleItem()});
    expand(0);
    const auto toggles = control<ToggleFilterView>(0);
    const auto tapSwitch = [&](std::size_t index) {
        const auto rowView = std::dynamic_pointer_cast<ToggleFilterItemView>(toggles->stvContainer()->arrangedSubviews().at(index));
        driver.tap(rowView->btnToggle());
    };
    // x is on at first. Tapping y reports x and y, and tapping x then reports y alone. From the
    // stored list the second tap would have reported an empty choice.
    tapSwitch(1);
    tapSwitch(0);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(ids(actions[0].values), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(ids(actions[1].values), (std::vector<std::string>{"y"})) << "the second tap builds on the first";
    const auto shown = std::dynamic_pointer_cast<ToggleFilterItemView>(toggles->stvContainer()->arrangedSubviews().at(1));
    // y was part of both reports, but the container has not been given a list with y chosen, so
    // its switch still shows off.
    EXPECT_FALSE(shown->swToggle()->isOn()) << "the switch waits for the screen's answer";

    ViewItem single{
        .id = "stock", .type = ViewType::toggleSingle, .title = "В наличии", .values = {value("stock", "В наличии")}};
    // The switches come with unchanged data and keep row 0, while the single switch is appended as
    // row 1.
    show({toggleItem(), single});
    expand(1);
    const auto singleList = control<ToggleFilterView>(1);
    const auto singleRow = std::dynamic_pointer_cast<ToggleFilterItemView>(singleList->stvContainer()->arrangedSubviews().at(0));
    // Again no list arrives between the taps. The first turns the switch on and sends "true", and
    // the second must remember that to send an empty choice.
    driver.tap(singleRow->btnToggle());
    driver.tap(singleRow->btnToggle());
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[2].values.size(), 1u);
    EXPECT_EQ(actions[2].values[0].value, "true");
    EXPECT_TRUE(actions[3].values.empty()) << "switched off again";
}

// The container is never given the new value while the cases run, so each one is compared with the
// stored "15". That is why the empty cases report a clearing every time.
TEST_F(FilterContainerTest, ValueInputTakesCommaOrPointAndAnEmptyFieldClearsTheChoice) {
    ViewItem item = valueItem();
    item.selectedValues = {ViewValues{.id = "width", .value = "15"}};
    show({item});
    const auto input = control<TextInputView>(0);
    EXPECT_EQ(input->tfInput()->text(), "15");
    EXPECT_EQ(input->tfInput()->keyboardType(), uikit::UIKeyboardType::decimalPad);
    expand(0);

    // Separates what is typed, what the field reads after the keyboard is gone and what is sent,
    // since tidying the text must change the field and the report alike.
    struct Case {
        const char* name;
        std::string typed;
        std::string left;               // the field once left
        std::vector<std::string> sent;  // the values' texts
    };
    // With 3 digits allowed before the separator and 2 after it, "1234.567" loses the 4 and the 7
    // and becomes "123.56". A separator alone leaves the field empty and sends no values.
    const Case cases[] = {
        {"comma", "12,5", "12.5", {"12.5"}},
        {"point", "7.25", "7.25", {"7.25"}},
        {"too many digits", "1234.567", "123.56", {"123.56"}},
        {"separator at the end", "12,", "12", {"12"}},
        {"separator first", ",5", "0.5", {"0.5"}},
        {"separator alone", ",", "", {}},
        {"empty", "", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        actions.clear();
        driver.focus(input->tfInput());
        // Ten deletions are enough for the longest text a case leaves behind, the six characters
        // of "123.56". Text left over would run into the next case.
        driver.deleteBackward(10);
        if (!c.typed.empty()) driver.type(c.typed);
        driver.dismissKeyboard();
        EXPECT_EQ(input->tfInput()->text(), c.left);
        ASSERT_EQ(actions.size(), 1u);
        std::vector<std::string> sent;
        // A value without text is written as "-" so that it cannot be mistaken for an expected
        // one.
        for (const auto& v : actions[0].values) sent.push_back(v.value.value_or("-"));
        EXPECT_EQ(sent, c.sent);
    }

    ViewItem cleared = valueItem();
    // The same parameter without a choice empties the field through the update, so the check after
    // it starts with nothing stored and nothing typed.
    show({cleared});
    EXPECT_EQ(input->tfInput()->text(), "");
    actions.clear();
    driver.focus(input->tfInput());
    driver.dismissKeyboard();
    EXPECT_TRUE(actions.empty()) << "an empty field with nothing chosen is no change";
}

// Typed bounds go through the same rule as dragged ones: both ends are sent, and a bound equal to
// the one in force is not reported.
TEST_F(FilterContainerTest, RangeBoundsReachTheScreenWithBothEnds) {
    show({priceRangeItem()});
    expand(0);
    const auto range = control<RangeSliderFilterView>(0);
    ASSERT_TRUE(range);
    // Nothing is chosen above, so the right end of the range fills in: 20 and 100.
    typeAndLeave(range->tvMinValue(), "20");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].minValue, 20);
    EXPECT_EQ(actions[0].maxValue, 100);

    // The screen has not stored 20 yet: back to the end is no change.
    typeAndLeave(range->tvMinValue(), "0");
    EXPECT_EQ(actions.size(), 1u);

    ViewItem stored = priceRangeItem();
    stored.slider->currentMinValue = 20;
    // Now the screen stores 20, which turns the row's dot on and makes 20 the lower bound that the
    // next report carries.
    show({stored});
    EXPECT_FALSE(row(0)->selectedIndicator()->isHidden());
    EXPECT_EQ(range->tvMinValue()->tfInput()->text(), "20") << "the chosen bound shows in its field";
    // 500 is cut to the right end, 100. No upper bound is chosen, so 100 is already in force and
    // the count of actions stays at 1.
    typeAndLeave(range->tvMaxValue(), "500");
    ASSERT_EQ(actions.size(), 1u) << "above the range is the right end: no change";
    typeAndLeave(range->tvMaxValue(), "60");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[1].minValue, 20);
    EXPECT_EQ(actions[1].maxValue, 60);
}

// A dragged bound reaches the screen, and the server, as the decimal its field shows: the slider's binary steps
// (3 × 0.1 is 0.30000000000000004) never leave the view. The row is 350 points wide, its track 322: with these
// ranges a point of drag is one step.
TEST_F(FilterContainerTest, DraggedBoundsAreTheDecimalsTheFieldsShow) {
    // The thumb is 0 for the lower bound and 1 for the upper one, and negative points drag to the
    // left. The bound, the field text and the query text are listed apart because each is checked
    // by itself.
    struct Case {
        const char* name;
        double minValue, maxValue;
        int digits;
        std::size_t thumb;
        double points;
        double bound;
        std::string field;
        std::string json;  // the bounds as the filter query writes them
    };
    // Both ranges hold 322 steps: 32.2 in steps of 0.1, and 3.72 − 0.5 = 3.22 in steps of 0.01.
    // Dragging the lower thumb 18 points in the second gives 0.5 + 0.18 = 0.68. Two steps down
    // from 3.72 is 3.70, which is written without its last zero as "3.7".
    const Case cases[] = {
        {"one digit, 3 steps", 0, 32.2, 1, 0, 3, 0.3, "0.3", R"({"max":32.2,"min":0.3})"},
        {"one digit, 6 steps", 0, 32.2, 1, 0, 6, 0.6, "0.6", R"({"max":32.2,"min":0.6})"},
        {"one digit, 7 steps", 0, 32.2, 1, 0, 7, 0.7, "0.7", R"({"max":32.2,"min":0.7})"},
        {"one digit, 12 steps", 0, 32.2, 1, 0, 12, 1.2, "1.2", R"({"max":32.2,"min":1.2})"},
        {"one digit, the upper thumb 3 steps down", 0, 32.2, 1, 1, -3, 31.9, "31.9", R"({"max":31.9,"min":0.0})"},
        {"two digits from 0.5, 7 steps", 0.5, 3.72, 2, 0, 7, 0.57, "0.57", R"({"max":3.72,"min":0.57})"},
        {"two digits from 0.5, 18 steps", 0.5, 3.72, 2, 0, 18, 0.68, "0.68", R"({"max":3.72,"min":0.68})"},
        {"two digits, the upper thumb 2 steps down", 0.5, 3.72, 2, 1, -2, 3.7, "3.7", R"({"max":3.7,"min":0.5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A later list would update the existing row, with the bounds and the expanded state of
        // the case before, so each case gets a container of its own.
        makeContainer();
        ViewItem item = priceRangeItem();
        item.slider = FilterContainerView::Slider{.minValue = c.minValue, .maxValue = c.maxValue,
                                                  .fractionalCount = c.digits};
        show({item});
        expand(0);
        const auto range = control<RangeSliderFilterView>(0);
        ASSERT_TRUE(range);
        // The number of steps per drag holds for this width only. Stopping here points to the
        // layout instead of to a wrong bound further down.
        ASSERT_EQ(range->rangeSlider()->frame().width(), 350);
        driver.pan(range->rangeSlider()->thumbViews()[c.thumb], {c.points, 0});

        ASSERT_EQ(actions.size(), 1u);
        const auto& action = actions[0];
        const double moved = c.thumb == 0 ? *action.minValue : *action.maxValue;
        // Comparing texts first makes a failure readable. The exact comparison after it is on
        // purpose: a tolerance would accept 0.30000000000000004 in place of 0.3.
        EXPECT_EQ(RangeSliderFilterView::numberText(moved), RangeSliderFilterView::numberText(c.bound));
        EXPECT_EQ(moved, c.bound);
        ASSERT_EQ(action.values.size(), 1u);
        EXPECT_EQ(action.values[0].min, action.minValue);
        EXPECT_EQ(action.values[0].max, action.maxValue);
        // Builds the value the query would carry from the record, not from the action, so the
        // bounds are checked on their way to the server. A whole bound is written with a fraction,
        // as in 0.0.
        const auto sent = corvel::ProductFilterValue{.min = action.values[0].min, .max = action.values[0].max};
        EXPECT_EQ(corvel::jsonText(sent.toJson()), c.json);
        const auto& input = c.thumb == 0 ? range->tvMinValue() : range->tvMaxValue();
        EXPECT_EQ(input->tfInput()->text(), c.field);
    }
}

// A range the server narrows after a choice moves the slider's ends and the hints.
TEST_F(FilterContainerTest, ANarrowedRangeIsRedrawn) {
    ViewItem chosen = priceRangeItem();
    chosen.slider->currentMinValue = 20;
    show({chosen});
    const auto range = control<RangeSliderFilterView>(0);
    ASSERT_TRUE(range);
    ViewItem narrowed = chosen;
    narrowed.slider->minValue = 10;
    narrowed.slider->maxValue = 60;
    narrowed.slider->fractionalCount = 1;
    show({narrowed});
    EXPECT_EQ(range->rangeSlider()->minimumValue(), 10);
    EXPECT_EQ(range->rangeSlider()->maximumValue(), 60);
    // The step follows the fraction digits: one digit gives 0.1. The hint uses the same count, so
    // 60 reads as "60.0".
    EXPECT_DOUBLE_EQ(range->rangeSlider()->snapStepSize(), 0.1);
    EXPECT_EQ(range->tvMaxValue()->configuration.hint.value(), "до 60.0");
}

// Shows five kinds of parameter in one container and checks the image names before the picture, so
// a wrong icon is named outright and not only seen as a difference in pixels.
TEST_F(FilterContainerTest, Screenshot) {
    ViewItem brand = checkboxItem();
    brand.unavailableValues = {value("a", "Альфа")};
    ViewItem color = radioItem();
    color.selectedValues = {value("g", "Зелёный")};
    ViewItem price = priceRangeItem();
    price.slider->currentMaxValue = 70;
    ViewItem features = toggleItem();
    ViewItem width = valueItem();
    // The last row is disabled and also left collapsed, so the loop below has one arrow that must
    // not be turned.
    width.isEnabled = false;
    show({brand, color, price, features, width});
    expand(0);
    expand(1);
    expand(2);
    expand(3);
    std::vector<std::string> checks;
    for (const auto& row : control<ListCheckBoxView>(0)->itemsStack()->arrangedSubviews())
        checks.push_back(imageName(*std::dynamic_pointer_cast<CheckBoxView>(row)->imgLogo()));
    // Value a is unavailable and not chosen, b is chosen and c is neither, which gives the three
    // different icons in list order.
    EXPECT_EQ(checks, (std::vector<std::string>{"icn_check_box_unselected_disable", "icn_check_box_select",
                                                "icn_check_box_unselected"}));
    std::vector<std::string> radios;
    for (const auto& row : control<RadioGroupView>(1)->itemsStack()->arrangedSubviews())
        radios.push_back(imageName(*std::dynamic_pointer_cast<RadioGroupItemView>(row)->ivIcon()));
    EXPECT_EQ(radios, (std::vector<std::string>{"icn_radio_button_unselect", "icn_radio_button_selected",
                                                "icn_radio_button_unselect"}));
    // Rows 0 to 3 were expanded and row 4 was not. The arrow uses the "closed" image in both
    // states, so only its rotation tells them apart: half a turn when expanded, none when
    // collapsed.
    for (std::size_t index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        const auto& arrow = row(index)->imgDisclosure();
        EXPECT_EQ(imageName(*arrow), "icn_disclosure_closed");
        EXPECT_EQ(arrow->transform(), uikit::CGAffineTransform::rotation(index < 4 ? std::numbers::pi : 0))
            << "the four expanded rows turn their arrows";
    }
    EXPECT_SCREENSHOT(*window, "filter-container", 2);
}

}  // namespace
