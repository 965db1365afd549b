#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/tests/FilterSamples.h"

namespace {

using Model = FilterContainerModel;
using Type = Model::TypeFilter;
using Values = Model::Values;
using Item = Model::ModelItem;
using Entry = Model::Entry;

using filter_samples::checkboxItem;
using filter_samples::ids;
using filter_samples::value;

Item rangeItem(std::optional<double> currentMin = {}, std::optional<double> currentMax = {}) {
    return Item{.id = "price",
                .type = Type::range,
                .title = "Цена",
                .slider = Model::Slider{.minValue = 0,
                                        .maxValue = 100,
                                        .currentMinValue = currentMin,
                                        .currentMaxValue = currentMax,
                                        .fractionalCount = 2}};
}

TEST(FilterContainerModelTest, TypeFilterReadsExactlyItsSevenRawValues) {
    ASSERT_EQ(Model::allTypes().size(), 7u);
    for (const auto type : Model::allTypes()) {
        SCOPED_TRACE(Model::rawValue(type));
        EXPECT_EQ(Model::typeFilter(Model::rawValue(type)), type);
    }
    EXPECT_EQ(Model::rawValue(Model::allTypes().front()), "checkbox");
    EXPECT_EQ(Model::rawValue(Model::allTypes().back()), "toggleSingle");
    for (const char* unknown : {"Checkbox", "", "radio", "toggle "}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(Model::typeFilter(unknown), std::nullopt);
    }
}

TEST(FilterContainerModelTest, ValuesAreEqualByIdOnly) {
    EXPECT_EQ((Values{.id = "x", .value = "1"}), (Values{.id = "x", .value = "2", .title = "X"}));
    EXPECT_NE((Values{.id = "x"}), (Values{.id = "y"}));
}

TEST(FilterContainerModelTest, ChangeKeyFollowsEveryShownField) {
    const Item base = checkboxItem();
    struct Case {
        const char* name;
        void (*change)(Item&);
        bool changesKey;
    };
    const Case cases[] = {
        {"nothing", [](Item&) {}, false},
        {"title", [](Item& i) { i.title = "Производитель"; }, true},
        {"values", [](Item& i) { i.values.push_back(value("d", "Дельта")); }, true},
        {"a value's title", [](Item& i) { i.values[0].title = "Альфа-2"; }, true},
        {"selection", [](Item& i) { i.selectedValues.push_back(value("c", "Гамма")); }, true},
        {"a selected value's text", [](Item& i) { i.selectedValues[0].value = "b"; }, true},
        {"enabled", [](Item& i) { i.isEnabled = false; }, true},
        {"unavailable", [](Item& i) { i.unavailableValues = {value("a", "Альфа")}; }, true},
        // Underscores inside fields cannot make two different items read alike.
        {"ids shifted across fields",
         [](Item& i) {
             i.id = "brand_true";
             i.isEnabled = false;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item changed = base;
        c.change(changed);
        EXPECT_EQ(changed.changeKey() != base.changeKey(), c.changesKey);
    }
}

// A range the server narrows after a choice is redrawn with its new ends and hints.
TEST(FilterContainerModelTest, ChangeKeyFollowsTheRange) {
    const Item base = rangeItem(20);
    struct Case {
        const char* name;
        void (*change)(Item&);
        bool changesKey;
    };
    const Case cases[] = {
        {"nothing", [](Item&) {}, false},
        {"chosen upper bound", [](Item& i) { i.slider->currentMaxValue = 60; }, true},
        {"chosen lower bound", [](Item& i) { i.slider->currentMinValue = 30; }, true},
        // No bound and a bound of 0 are stored alike by the screens.
        {"upper bound 0", [](Item& i) { i.slider->currentMaxValue = 0; }, false},
        {"lower end", [](Item& i) { i.slider->minValue = 10; }, true},
        {"upper end", [](Item& i) { i.slider->maxValue = 80; }, true},
        {"fraction digits", [](Item& i) { i.slider->fractionalCount = 1; }, true},
        {"fraction digits none", [](Item& i) { i.slider->fractionalCount = std::nullopt; }, true},
        {"integer digits", [](Item& i) { i.slider->integerCount = 3; }, true},
        {"no slider", [](Item& i) { i.slider = std::nullopt; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item changed = base;
        c.change(changed);
        EXPECT_EQ(changed.changeKey() != base.changeKey(), c.changesKey);
    }
}

TEST(FilterContainerModelTest, EntriesOfTheControls) {
    Item item = checkboxItem();
    item.values.push_back(Values{.id = "d"});
    item.unavailableValues = {value("c", "Гамма")};
    EXPECT_EQ(Model::checkBoxItems(item),
              (std::vector<Entry>{{"a", "Альфа", false, false},
                                  {"b", "Бета", false, true},
                                  {"c", "Гамма", true, false},
                                  {"d", "", false, false}}));

    item.type = Type::radiogroup;
    item.selectedValues = {value("c", "Гамма"), value("a", "Альфа")};
    EXPECT_EQ(Model::chosenRadioIndex(item), 2);
    EXPECT_EQ(Model::radioItems(item)[2], (Entry{"c", "Гамма", true, true}));
    item.selectedValues = {value("z", "нет такого")};
    EXPECT_EQ(Model::chosenRadioIndex(item), std::nullopt);
    item.selectedValues = {};
    EXPECT_EQ(Model::chosenRadioIndex(item), std::nullopt);
}

TEST(FilterContainerModelTest, SwitchStatesFollowTheSelection) {
    struct Case {
        const char* name;
        Type type;
        std::optional<std::string> selectedValue;
        bool selected;
        bool expectedOn;
    };
    const Case cases[] = {
        {"toggle not selected", Type::toggle, std::nullopt, false, false},
        {"toggle selected", Type::toggle, "false", true, true},
        {"single without text", Type::toggleSingle, std::nullopt, true, true},
        {"single true", Type::toggleSingle, "true", true, true},
        {"single false", Type::toggleSingle, "false", true, false},
        {"single other text", Type::toggleSingle, "1", true, true},
        {"single not selected", Type::toggleSingle, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Item item{.id = "stock", .type = c.type, .title = "В наличии", .values = {value("stock", "В наличии")}};
        if (c.selected) item.selectedValues = {Values{.id = "stock", .value = c.selectedValue}};
        ASSERT_EQ(Model::toggleItems(item).size(), 1u);
        EXPECT_EQ(Model::toggleItems(item)[0].isOn, c.expectedOn);
    }
}

TEST(FilterContainerModelTest, ChosenFlagAndValueText) {
    EXPECT_TRUE(Model::isChosen(checkboxItem()));
    EXPECT_FALSE(Model::isChosen(Item{.type = Type::value}));
    EXPECT_FALSE(Model::isChosen(rangeItem()));
    EXPECT_TRUE(Model::isChosen(rangeItem(std::nullopt, 40)));
    EXPECT_FALSE(Model::isChosen(Item{.type = Type::range, .selectedValues = {value("x", "")}}))
        << "a range is chosen by its slider";

    EXPECT_EQ(Model::valueText(Item{.selectedValues = {Values{.id = "w", .value = "15"}}}), "15");
    EXPECT_EQ(Model::valueText(Item{.selectedValues = {Values{.id = "w"}}}), "");
    EXPECT_EQ(Model::valueText(Item{}), "");
}

TEST(FilterContainerModelTest, CheckBoxTapsGiveTheCheckedValuesInListOrder) {
    const Item row = checkboxItem();
    Item current = row;
    current.values[2].value = "gamma-from-server";
    const std::vector<Item> items{Item{.id = "other"}, current};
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
        auto entries = Model::checkBoxItems(row);
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i].isOn = c.checked[i];
        const auto action = Model::checkBoxAction(row, items, entries);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->modelId, "brand");
        EXPECT_EQ(action->type, Type::checkbox);
        EXPECT_EQ(ids(action->values), c.expected);
        EXPECT_FALSE(action->minValue);
        EXPECT_FALSE(action->maxValue);
    }
    auto entries = Model::checkBoxItems(row);
    entries[2].isOn = true;
    EXPECT_EQ(Model::checkBoxAction(row, items, entries)->values.back().value, "gamma-from-server")
        << "records come from the current item";
    entries.push_back(Entry{.id = "gone", .isOn = true});
    EXPECT_EQ(ids(Model::checkBoxAction(row, items, entries)->values), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(Model::checkBoxAction(row, {Item{.id = "other"}}, entries)) << "unknown id";
}

TEST(FilterContainerModelTest, SingleCheckBoxAndSingleSwitchSendOneRecordOrNothing) {
    const Item single{.id = "sale", .type = Type::checkboxSingle, .title = "Со скидкой", .values = {value("x", "")}};
    const auto on = Model::checkBoxAction(single, {}, {Entry{.id = "x", .isOn = true}});
    ASSERT_TRUE(on);
    ASSERT_EQ(on->values.size(), 1u);
    EXPECT_TRUE(on->values[0].sameFields(Values{.id = "sale", .value = "true", .title = "Со скидкой"}));
    EXPECT_TRUE(Model::checkBoxAction(single, {}, {Entry{.id = "x", .isOn = false}})->values.empty());

    Item toggle = single;
    toggle.type = Type::toggleSingle;
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        bool sendsRecord;
    };
    const Case cases[] = {
        {"shown off", {Entry{.id = "x", .isOn = false}}, true},
        {"shown on", {Entry{.id = "x", .isOn = true}}, false},
        {"no rows", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = Model::toggleAction(toggle, {}, c.entries, 0);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->type, Type::toggleSingle);
        EXPECT_EQ(action->values.size(), c.sendsRecord ? 1u : 0u);
        if (c.sendsRecord) {
            EXPECT_EQ(action->values[0].value, "true");
        }
    }
}

TEST(FilterContainerModelTest, SwitchTapFlipsOnlyTheTappedEntry) {
    const Item row{.id = "features",
                   .type = Type::toggle,
                   .values = {value("x", "Влагостойкий"), value("y", "Морозостойкий")},
                   .selectedValues = {value("x", "Влагостойкий")}};
    const auto entries = Model::toggleItems(row);
    EXPECT_EQ(ids(Model::toggleAction(row, {row}, entries, 1)->values), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(Model::toggleAction(row, {row}, entries, 0)->values.empty());
    EXPECT_FALSE(Model::toggleAction(row, {row}, entries, 2)) << "index outside the rows";
    EXPECT_FALSE(Model::toggleAction(row, {}, entries, 0)) << "unknown id";
}

TEST(FilterContainerModelTest, RadioTapIsFoundByTheRowsIdNotItsPosition) {
    const Item row{.id = "color",
                   .type = Type::radiogroup,
                   .values = {value("r", "Красный"), value("g", "Зелёный"), value("b", "Синий")}};
    const auto action = Model::radioAction(row, {row}, "b");
    ASSERT_TRUE(action);
    ASSERT_EQ(action->values.size(), 1u);
    EXPECT_TRUE(action->values[0].sameFields(row.values[2]));
    EXPECT_EQ(ids(Model::radioAction(row, {row}, "b")->values), (std::vector<std::string>{"b"})) << "again";

    // The screen has since dropped "r": the third row shown is still blue, though blue is now second.
    Item current = row;
    current.values.erase(current.values.begin());
    EXPECT_EQ(ids(Model::radioAction(row, {current}, "b")->values), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(Model::radioAction(row, {current}, "r")) << "a value no longer offered";
    EXPECT_FALSE(Model::radioAction(row, {}, "b"));
}

TEST(FilterContainerModelTest, ValueInputSendsItsTextOrClearsTheChoice) {
    const Item row{.id = "width", .type = Type::value, .title = "Ширина"};
    Item chosen = row;
    chosen.selectedValues = {Values{.id = "width", .value = "15"}};
    struct Case {
        const char* name;
        std::string text;
        Item current;
        std::optional<std::vector<std::string>> expected;  // the values' texts; none: no change
    };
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
        const auto action = Model::valueAction(row, {c.current}, c.text);
        ASSERT_EQ(action.has_value(), c.expected.has_value());
        if (!action) continue;
        EXPECT_EQ(action->modelId, "width");
        EXPECT_EQ(action->type, Type::value);
        std::vector<std::string> texts;
        for (const auto& v : action->values) {
            EXPECT_TRUE(v.sameFields(Values{.id = "width", .value = v.value, .title = "Ширина"}));
            texts.push_back(v.value.value_or("-"));
        }
        EXPECT_EQ(texts, *c.expected);
    }
}

TEST(FilterContainerModelTest, RangeActionsCarryBothBounds) {
    struct Case {
        const char* name;
        Item current;
        bool lower;
        double moved;
        std::optional<std::pair<double, double>> expected;
    };
    const Case cases[] = {
        {"lower from nothing chosen", rangeItem(), true, 20, std::pair{20.0, 100.0}},
        {"lower back to the end, not yet stored", rangeItem(), true, 0, std::nullopt},
        {"lower back to the end after storing", rangeItem(20), true, 0, std::pair{0.0, 100.0}},
        {"lower onto the chosen value", rangeItem(20, 70), true, 20, std::nullopt},
        {"lower keeps the chosen upper", rangeItem(std::nullopt, 70), true, 30, std::pair{30.0, 70.0}},
        {"upper from nothing chosen", rangeItem(), false, 80, std::pair{0.0, 80.0}},
        {"upper onto the right end", rangeItem(), false, 100, std::nullopt},
        {"upper keeps the chosen lower", rangeItem(15), false, 90, std::pair{15.0, 90.0}},
        {"current item without a slider", Item{.id = "price", .type = Type::range}, false, 90, std::pair{0.0, 90.0}},
    };
    const Item row = rangeItem();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto action = c.lower ? Model::rangeLowerAction(row, {c.current}, c.moved)
                                    : Model::rangeUpperAction(row, {c.current}, c.moved);
        ASSERT_EQ(action.has_value(), c.expected.has_value());
        if (!action) continue;
        EXPECT_EQ(action->minValue, c.expected->first);
        EXPECT_EQ(action->maxValue, c.expected->second);
        ASSERT_EQ(action->values.size(), 1u);
        EXPECT_TRUE(action->values[0].sameFields(Values{.id = "price",
                                                        .value = "price",
                                                        .title = "Цена",
                                                        .min = c.expected->first,
                                                        .max = c.expected->second,
                                                        .fractionalCount = 2}));
    }
    EXPECT_FALSE(Model::rangeLowerAction(row, {}, 10)) << "unknown id";
}

}  // namespace
