/*
 * Checks the pure functions that turn a filter parameter into what its control shows and turn a
 * user's gesture into an action for the screen. The action functions take the item a row was drawn
 * from, the list of current items and the new input, find the current item by the row's id, and
 * give an action or nothing. An action with no values clears the choice, while a missing action
 * means there is nothing to report, and the tests keep these two outcomes apart. Most tests run a
 * table of cases, with the case name in the failure trace.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/tests/FilterSamples.h"

namespace {

using ContainerModel = FilterContainerModel;
using FilterType = ContainerModel::TypeFilter;
using ContainerValues = ContainerModel::Values;
using ContainerItem = ContainerModel::ModelItem;
using ContainerEntry = ContainerModel::Entry;

using filter_samples::checkboxItem;
using filter_samples::ids;
using filter_samples::value;

// Both bounds are empty by default, which stands for a range where nothing is chosen yet. The ends
// 0 and 100 are what a missing bound falls back to in the range tests, and the 2 fraction digits
// reappear in the record those tests expect.
ContainerItem rangeItem(std::optional<double> currentMin = {}, std::optional<double> currentMax = {}) {
    return ContainerItem{.id = "price",
                         .type = FilterType::range,
                         .title = "Цена",
                         .slider = ContainerModel::Slider{.minValue = 0,
                                                          .maxValue = 100,
                                                          .currentMinValue = currentMin,
                                                          .currentMaxValue = currentMax,
                                                          .fractionalCount = 2}};
}

// Reads each type's text back into the same type, so the two conversions must stay inverse to each
// other when a type is added.
TEST(FilterContainerModelTest, TypeFilterReadsExactlyItsSevenRawValues) {
    // The exact count stops the test here if the list is empty, since the loop would then pass
    // without checking anything and front() and back() would have no element to return.
    ASSERT_EQ(ContainerModel::allTypes().size(), 7u);
    for (const auto type : ContainerModel::allTypes()) {
        SCOPED_TRACE(ContainerModel::rawValue(type));
        EXPECT_EQ(ContainerModel::typeFilter(ContainerModel::rawValue(type)), type);
    }
    EXPECT_EQ(ContainerModel::rawValue(ContainerModel::allTypes().front()), "checkbox");
    EXPECT_EQ(ContainerModel::rawValue(ContainerModel::allTypes().back()), "toggleSingle");
    // The lookup is exact: a capital letter, an empty text or a trailing space gives no type
    // instead of the nearest match.
    for (const char* unknown : {"Checkbox", "", "radio", "toggle "}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(ContainerModel::typeFilter(unknown), std::nullopt);
    }
}

// Equality ignores text and title, so comparing two records with EXPECT_EQ proves little about
// their contents. Tests that care about the whole record use sameFields instead.
TEST(FilterContainerModelTest, ValuesAreEqualByIdOnly) {
    EXPECT_EQ((ContainerValues{.id = "x", .value = "1"}), (ContainerValues{.id = "x", .value = "2", .title = "X"}));
    EXPECT_NE((ContainerValues{.id = "x"}), (ContainerValues{.id = "y"}));
}

// Compares the key of a changed copy with the key of the untouched item. A field left out of the
// key would make the two keys equal, and a case that expects a difference would fail.
TEST(FilterContainerModelTest, ChangeKeyFollowsEveryShownField) {
    const ContainerItem base = checkboxItem();
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. One that needs a
        // capture would not convert to this type.
        void (*change)(ContainerItem&);
        bool changesKey;
    };
    const Case cases[] = {
        {"nothing", [](ContainerItem&) {}, false},
        {"title", [](ContainerItem& i) { i.title = "Производитель"; }, true},
        {"values", [](ContainerItem& i) { i.values.push_back(value("d", "Дельта")); }, true},
        {"a value's title", [](ContainerItem& i) { i.values[0].title = "Альфа-2"; }, true},
        {"selection", [](ContainerItem& i) { i.selectedValues.push_back(value("c", "Гамма")); }, true},
        {"a selected value's text", [](ContainerItem& i) { i.selectedValues[0].value = "b"; }, true},
        {"enabled", [](ContainerItem& i) { i.isEnabled = false; }, true},
        {"unavailable", [](ContainerItem& i) { i.unavailableValues = {value("a", "Альфа")}; }, true},
        // Underscores inside fields cannot make two different items read alike.
        {"ids shifted across fields",
         [](ContainerItem& i) {
             // The id takes on text that looks like the enabled flag while the flag itself also
             // changes, so a key made by simply joining fields with underscores could blur where
             // one field ends and the next begins.
             i.id = "brand_true";
             i.isEnabled = false;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy of the base, so changes do not add up from one case to
        // the next.
        ContainerItem changed = base;
        c.change(changed);
        EXPECT_EQ(changed.changeKey() != base.changeKey(), c.changesKey);
    }
}

// A range the server narrows after a choice is redrawn with its new ends and hints.
TEST(FilterContainerModelTest, ChangeKeyFollowsTheRange) {
    // Starts with a lower bound of 20 and no upper bound. That is why setting the upper bound to 0
    // can be tested as no change, while 60 must give another key.
    const ContainerItem base = rangeItem(20);
    struct Case {
        const char* name;
        void (*change)(ContainerItem&);
        bool changesKey;
    };
    // The digit counts belong to the key as well as the numbers, because the same bound is written
    // differently with 1 or 2 fraction digits. Dropping the count altogether is also a change.
    const Case cases[] = {
        {"nothing", [](ContainerItem&) {}, false},
        {"chosen upper bound", [](ContainerItem& i) { i.slider->currentMaxValue = 60; }, true},
        {"chosen lower bound", [](ContainerItem& i) { i.slider->currentMinValue = 30; }, true},
        // No bound and a bound of 0 are stored alike by the screens.
        {"upper bound 0", [](ContainerItem& i) { i.slider->currentMaxValue = 0; }, false},
        {"lower end", [](ContainerItem& i) { i.slider->minValue = 10; }, true},
        {"upper end", [](ContainerItem& i) { i.slider->maxValue = 80; }, true},
        {"fraction digits", [](ContainerItem& i) { i.slider->fractionalCount = 1; }, true},
        {"fraction digits none", [](ContainerItem& i) { i.slider->fractionalCount = std::nullopt; }, true},
        {"integer digits", [](ContainerItem& i) { i.slider->integerCount = 3; }, true},
        {"no slider", [](ContainerItem& i) { i.slider = std::nullopt; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerItem changed = base;
        c.change(changed);
        EXPECT_EQ(changed.changeKey() != base.changeKey(), c.changesKey);
    }
}

// Follows one item through both list controls. In an expected entry the third field is true for an
// unavailable value and the fourth for a chosen one: b is chosen, so it ends in false, true, and c
// is unavailable, so it ends in true, false.
TEST(FilterContainerModelTest, EntriesOfTheControls) {
    ContainerItem item = checkboxItem();
    // A value without a title still gets its entry, with an empty text, so entries keep the same
    // positions as the values.
    item.values.push_back(ContainerValues{.id = "d"});
    item.unavailableValues = {value("c", "Гамма")};
    EXPECT_EQ(ContainerModel::checkBoxItems(item), (std::vector<ContainerEntry>{{"a", "Альфа", false, false},
                                                                                {"b", "Бета", false, true},
                                                                                {"c", "Гамма", true, false},
                                                                                {"d", "", false, false}}));

    item.type = FilterType::radiogroup;
    // Two values are selected although a radio group shows one. The first selected record decides,
    // so the index is 2 for c, not 0 for a, which stands earlier in the list.
    item.selectedValues = {value("c", "Гамма"), value("a", "Альфа")};
    EXPECT_EQ(ContainerModel::chosenRadioIndex(item), 2);
    // The item still lists c as unavailable, so its entry is unavailable and chosen at once.
    // Neither flag cancels the other.
    EXPECT_EQ(ContainerModel::radioItems(item)[2], (ContainerEntry{"c", "Гамма", true, true}));
    // A selected id that is not among the offered values gives no index, the same result as an
    // empty selection below.
    item.selectedValues = {value("z", "нет такого")};
    EXPECT_EQ(ContainerModel::chosenRadioIndex(item), std::nullopt);
    item.selectedValues = {};
    EXPECT_EQ(ContainerModel::chosenRadioIndex(item), std::nullopt);
}

// A plain toggle is on whenever its value is selected, whatever text the record carries, so
// "false" still reads as on. A single toggle looks at the text too, but only "false" turns it off:
// a missing text or "1" leaves it on.
TEST(FilterContainerModelTest, SwitchStatesFollowTheSelection) {
    struct Case {
        const char* name;
        FilterType type;
        // This is the text inside the selected record. Whether there is a record at all is told by
        // the next field, so a record without text and no record are separate cases.
        std::optional<std::string> selectedValue;
        bool selected;
        bool expectedOn;
    };
    const Case cases[] = {
        {"toggle not selected", FilterType::toggle, std::nullopt, false, false},
        {"toggle selected", FilterType::toggle, "false", true, true},
        {"single without text", FilterType::toggleSingle, std::nullopt, true, true},
        {"single true", FilterType::toggleSingle, "true", true, true},
        {"single false", FilterType::toggleSingle, "false", true, false},
        {"single other text", FilterType::toggleSingle, "1", true, true},
        {"single not selected", FilterType::toggleSingle, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContainerItem item{
            .id = "stock", .type = c.type, .title = "В наличии", .values = {value("stock", "В наличии")}};
        if (c.selected) item.selectedValues = {ContainerValues{.id = "stock", .value = c.selectedValue}};
        // Stops the case before the next line indexes the first entry of a list that may be empty.
        ASSERT_EQ(ContainerModel::toggleItems(item).size(), 1u);
        EXPECT_EQ(ContainerModel::toggleItems(item)[0].isOn, c.expectedOn);
    }
}

TEST(FilterContainerModelTest, ChosenFlagAndValueText) {
    // One selected value is enough for a check box list. For a range either bound is enough: with
    // no lower bound and an upper bound of 40 it counts as chosen.
    EXPECT_TRUE(ContainerModel::isChosen(checkboxItem()));
    EXPECT_FALSE(ContainerModel::isChosen(ContainerItem{.type = FilterType::value}));
    EXPECT_FALSE(ContainerModel::isChosen(rangeItem()));
    EXPECT_TRUE(ContainerModel::isChosen(rangeItem(std::nullopt, 40)));
    EXPECT_FALSE(ContainerModel::isChosen(ContainerItem{.type = FilterType::range, .selectedValues = {value("x", "")}}))
        << "a range is chosen by its slider";

    // The text comes from the selected record. A record without text and an item without any
    // record both read as an empty text, so a field can be filled without checking for either.
    EXPECT_EQ(ContainerModel::valueText(ContainerItem{.selectedValues = {ContainerValues{.id = "w", .value = "15"}}}),
              "15");
    EXPECT_EQ(ContainerModel::valueText(ContainerItem{.selectedValues = {ContainerValues{.id = "w"}}}), "");
    EXPECT_EQ(ContainerModel::valueText(ContainerItem{}), "");
}

// The check box entries say which ids are checked, and the current item supplies the records to
// send. The row may be older than the list, so the two are passed separately.
TEST(FilterContainerModelTest, CheckBoxTapsGiveTheCheckedValuesInListOrder) {
    const ContainerItem row = checkboxItem();
    ContainerItem current = row;
    // Only the current item carries this text. Finding it in the action below proves that the
    // record was not copied from the older row.
    current.values[2].value = "gamma-from-server";
    // The item with another id comes first, so taking the first item instead of searching by id
    // would fail.
    const std::vector<ContainerItem> items{ContainerItem{.id = "other"}, current};
    struct Case {
        const char* name;
        std::vector<bool> checked;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"tap c with b selected", {false, true, true}, {"b", "c"}},
        {"then tap b", {false, false, true}, {"c"}},
        {"uncheck the last", {false, false, false}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto entries = ContainerModel::checkBoxItems(row);
        // The flags line up with a, b and c by position and replace the state the row started
        // with, where only b was on. The table must therefore give three flags in each case.
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i].isOn = c.checked[i];
        const auto action = ContainerModel::checkBoxAction(row, items, entries);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->modelId, "brand");
        EXPECT_EQ(action->type, FilterType::checkbox);
        EXPECT_EQ(ids(action->values), c.expected);
        EXPECT_FALSE(action->minValue);
        EXPECT_FALSE(action->maxValue);
    }
    // These entries start again from the row's own selection, so b is on already. Switching c on
    // makes c the last record, since records follow the order of the list.
    auto entries = ContainerModel::checkBoxItems(row);
    entries[2].isOn = true;
    EXPECT_EQ(ContainerModel::checkBoxAction(row, items, entries)->values.back().value, "gamma-from-server")
        << "records come from the current item";
    // A checked entry whose id the current item no longer offers is left out, and the rest of the
    // choice is still sent: b and c remain, "gone" does not.
    entries.push_back(ContainerEntry{.id = "gone", .isOn = true});
    EXPECT_EQ(ids(ContainerModel::checkBoxAction(row, items, entries)->values), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(ContainerModel::checkBoxAction(row, {ContainerItem{.id = "other"}}, entries)) << "unknown id";
}

// A single check box or switch stands for the parameter itself, so its record is built from the
// parameter's id and title with the text "true", not from the value listed in it.
TEST(FilterContainerModelTest, SingleCheckBoxAndSingleSwitchSendOneRecordOrNothing) {
    const ContainerItem single{
        .id = "sale", .type = FilterType::checkboxSingle, .title = "Со скидкой", .values = {value("x", "")}};
    // The list of current items is empty here and an action still comes back, unlike for a check
    // box list, because the row alone holds all that the record needs.
    const auto on = ContainerModel::checkBoxAction(single, {}, {ContainerEntry{.id = "x", .isOn = true}});
    ASSERT_TRUE(on);
    ASSERT_EQ(on->values.size(), 1u);
    EXPECT_TRUE(on->values[0].sameFields(ContainerValues{.id = "sale", .value = "true", .title = "Со скидкой"}));
    // Unchecking gives an action with no values, which clears the choice. Giving no action at all
    // would leave the old choice in place.
    EXPECT_TRUE(ContainerModel::checkBoxAction(single, {}, {ContainerEntry{.id = "x", .isOn = false}})->values.empty());

    ContainerItem toggle = single;
    toggle.type = FilterType::toggleSingle;
    struct Case {
        const char* name;
        std::vector<ContainerEntry> entries;
        bool sendsRecord;
    };
    const Case cases[] = {
        {"shown off", {ContainerEntry{.id = "x", .isOn = false}}, true},
        {"shown on", {ContainerEntry{.id = "x", .isOn = true}}, false},
        {"no rows", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entries hold the state before the tap, so the result is its opposite: shown off
        // sends a record, shown on sends none. With no entries the switch counts as off, so the
        // tap turns it on.
        const auto action = ContainerModel::toggleAction(toggle, {}, c.entries, 0);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->type, FilterType::toggleSingle);
        EXPECT_EQ(action->values.size(), c.sendsRecord ? 1u : 0u);
        if (c.sendsRecord) {
            EXPECT_EQ(action->values[0].value, "true");
        }
    }
}

// The entries carry the state of all switches in the row, and the tapped one is flipped by index
// before the checked ids are collected.
TEST(FilterContainerModelTest, SwitchTapFlipsOnlyTheTappedEntry) {
    const ContainerItem row{.id = "features",
                            .type = FilterType::toggle,
                            .values = {value("x", "Влагостойкий"), value("y", "Морозостойкий")},
                            .selectedValues = {value("x", "Влагостойкий")}};
    const auto entries = ContainerModel::toggleItems(row);
    // x is on and y is off. Tapping index 1 turns y on and gives x and y, while tapping index 0 on
    // the same entries turns x off and leaves nothing chosen.
    EXPECT_EQ(ids(ContainerModel::toggleAction(row, {row}, entries, 1)->values), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(ContainerModel::toggleAction(row, {row}, entries, 0)->values.empty());
    EXPECT_FALSE(ContainerModel::toggleAction(row, {row}, entries, 2)) << "index outside the rows";
    EXPECT_FALSE(ContainerModel::toggleAction(row, {}, entries, 0)) << "unknown id";
}

TEST(FilterContainerModelTest, RadioTapIsFoundByTheRowsIdNotItsPosition) {
    const ContainerItem row{.id = "color",
                            .type = FilterType::radiogroup,
                            .values = {value("r", "Красный"), value("g", "Зелёный"), value("b", "Синий")}};
    const auto action = ContainerModel::radioAction(row, {row}, "b");
    ASSERT_TRUE(action);
    ASSERT_EQ(action->values.size(), 1u);
    // The whole record of the value is sent, compared field by field because equality would look
    // at the id alone.
    EXPECT_TRUE(action->values[0].sameFields(row.values[2]));
    // A second tap on the same value gives the same action again, so repeated taps are not
    // filtered out here.
    EXPECT_EQ(ids(ContainerModel::radioAction(row, {row}, "b")->values), (std::vector<std::string>{"b"})) << "again";

    // The screen has since dropped "r": the third row shown is still blue, though blue is now second.
    ContainerItem current = row;
    current.values.erase(current.values.begin());
    EXPECT_EQ(ids(ContainerModel::radioAction(row, {current}, "b")->values), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(ContainerModel::radioAction(row, {current}, "r")) << "a value no longer offered";
    EXPECT_FALSE(ContainerModel::radioAction(row, {}, "b"));
}

// The typed text is tidied before it is compared with the current choice: a comma becomes a point,
// a separator at the end is dropped, and one at the start gets a leading 0, so ",5" is sent as
// "0.5".
TEST(FilterContainerModelTest, ValueInputSendsItsTextOrClearsTheChoice) {
    const ContainerItem row{.id = "width", .type = FilterType::value, .title = "Ширина"};
    ContainerItem chosen = row;
    chosen.selectedValues = {ContainerValues{.id = "width", .value = "15"}};
    struct Case {
        const char* name;
        std::string text;
        ContainerItem current;
        std::optional<std::vector<std::string>> expected;  // the values' texts; none: no change
    };
    // A separator alone counts as an empty text. With "15" chosen it clears the choice, and with
    // nothing chosen it is no change, so the result depends on the current item as well as on the
    // text.
    const Case cases[] = {
        {"whole number", "125", row, std::vector<std::string>{"125"}},
        {"decimal point", "12.5", row, std::vector<std::string>{"12.5"}},
        {"decimal comma", "12,5", chosen, std::vector<std::string>{"12.5"}},
        {"emptied field", "", chosen, std::vector<std::string>{}},
        {"left empty", "", row, std::nullopt},
        {"separator at the end", "12,", row, std::vector<std::string>{"12"}},
        {"separator first", ",5", row, std::vector<std::string>{"0.5"}},
        {"a separator alone clears the choice", ",", chosen, std::vector<std::string>{}},
        {"a point alone is no value", ".", row, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = ContainerModel::valueAction(row, {c.current}, c.text);
        ASSERT_EQ(action.has_value(), c.expected.has_value());
        // Both sides are known to be empty here, so there is nothing more to compare and reading
        // the action would be undefined.
        if (!action) continue;
        EXPECT_EQ(action->modelId, "width");
        EXPECT_EQ(action->type, FilterType::value);
        std::vector<std::string> texts;
        for (const auto& v : action->values) {
            EXPECT_TRUE(v.sameFields(ContainerValues{.id = "width", .value = v.value, .title = "Ширина"}));
            // A record without text is noted as "-", which matches no expected text, so it fails
            // the comparison instead of passing for an empty one.
            texts.push_back(v.value.value_or("-"));
        }
        EXPECT_EQ(texts, *c.expected);
    }
}

// Moving one bound sends both. The other bound is the current item's chosen one, or the end of the
// range if none is chosen: moving the lower bound to 30 with an upper bound of 70 chosen gives 30
// and 70.
TEST(FilterContainerModelTest, RangeActionsCarryBothBounds) {
    struct Case {
        const char* name;
        ContainerItem current;
        bool lower;
        double moved;
        std::optional<std::pair<double, double>> expected;
    };
    // A move counts as a change only against the bound now in force. Lower to 0 with nothing
    // chosen equals the left end and gives no action, but with 20 stored it gives 0 and 100.
    const Case cases[] = {
        {"lower from nothing chosen", rangeItem(), true, 20, std::pair{20.0, 100.0}},
        {"lower back to the end, not yet stored", rangeItem(), true, 0, std::nullopt},
        {"lower back to the end after storing", rangeItem(20), true, 0, std::pair{0.0, 100.0}},
        {"lower onto the chosen value", rangeItem(20, 70), true, 20, std::nullopt},
        {"lower keeps the chosen upper", rangeItem(std::nullopt, 70), true, 30, std::pair{30.0, 70.0}},
        {"upper from nothing chosen", rangeItem(), false, 80, std::pair{0.0, 80.0}},
        {"upper onto the right end", rangeItem(), false, 100, std::nullopt},
        {"upper keeps the chosen lower", rangeItem(15), false, 90, std::pair{15.0, 90.0}},
        {"current item without a slider", ContainerItem{.id = "price", .type = FilterType::range}, false, 90,
         std::pair{0.0, 90.0}},
    };
    // The row has no chosen bounds, so an expected 70 or 15 can only come from the current item.
    // When that item has no slider, the row's own slider supplies the missing end, here 0.
    const ContainerItem row = rangeItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = c.lower ? ContainerModel::rangeLowerAction(row, {c.current}, c.moved)
                                    : ContainerModel::rangeUpperAction(row, {c.current}, c.moved);
        ASSERT_EQ(action.has_value(), c.expected.has_value());
        if (!action) continue;
        EXPECT_EQ(action->minValue, c.expected->first);
        EXPECT_EQ(action->maxValue, c.expected->second);
        ASSERT_EQ(action->values.size(), 1u);
        // The record repeats the bounds of the action and uses the parameter's id as its text too.
        // The fraction digits travel with it, taken from the slider.
        EXPECT_TRUE(action->values[0].sameFields(ContainerValues{.id = "price",
                                                                 .value = "price",
                                                                 .title = "Цена",
                                                                 .min = c.expected->first,
                                                                 .max = c.expected->second,
                                                                 .fractionalCount = 2}));
    }
    EXPECT_FALSE(ContainerModel::rangeLowerAction(row, {}, 10)) << "unknown id";
}

}  // namespace
