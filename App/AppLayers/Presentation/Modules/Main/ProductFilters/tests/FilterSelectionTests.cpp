/*
 * Checks the functions that turn server filters and a choice into controls, queries and chips, and
 * back again. A control's report goes through select(), which gives a new selected list and a new
 * map. makeFilterQuery() turns the map into what is sent, makeSelection() rebuilds a map from a
 * query, and makeFilterItems() shows it on the controls. These calls get their state as arguments,
 * so a test passes the result of one step into the next. The last tests cover the chip's cell
 * model.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterSelection.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterSamples.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controls/UIButton.h"

namespace {

namespace selection = filter_selection;
namespace samples = product_filter_samples;
using selection::Item;
using selection::TypeFilter;
using selection::Values;
using corvel::ProductFilterValue;

// Constant, so the tests can share it without affecting each other.
const std::vector<corvel::ProductFilter> serverFilters = samples::allFilters();

// Builds the controls for a choice with nothing marked unavailable and drops the selected list
// that comes with them.
std::vector<Item> itemsFor(const std::optional<selection::SelectionMap>& map,
                           selection::SingleSwitchValue single = selection::SingleSwitchValue::alwaysOff) {
    return selection::makeFilterItems(serverFilters, std::nullopt, map, single).items;
}

// The id must be among the items, since the result is dereferenced as it is. The reference leads
// into `items`, so keep that vector alive while using it.
const Item& itemOf(const std::vector<Item>& items, const std::string& id) {
    return *FilterContainerModel::currentItem(items, id);
}

// Writes each chosen value as "filter/value" in list order, so a check covers order and owner as
// well: "maker/knauf" is not "brand/knauf".
std::vector<std::string> keysOf(const selection::SelectedList& list) {
    std::vector<std::string> keys;
    for (const auto& chosen : list) keys.push_back(chosen.filterId + "/" + chosen.value.id);
    return keys;
}

// What the controls of `items` show chosen: the ids of list rows that are on, a typed text, a range's bounds.
std::string shownChoice(const Item& item) {
    switch (item.type) {
        case TypeFilter::value:
            return FilterContainerModel::valueText(item);
        case TypeFilter::range:
            // A range counts as chosen only when both current bounds are set; they are cut to
            // whole numbers, as in "200..900".
            return item.slider && item.slider->currentMinValue && item.slider->currentMaxValue
                       ? std::to_string(int(*item.slider->currentMinValue)) + ".." +
                             std::to_string(int(*item.slider->currentMaxValue))
                       : "";
        case TypeFilter::radiogroup: {
            // No chosen row gives an empty string, the same as for a control of another kind with
            // no choice.
            const auto index = FilterContainerModel::chosenRadioIndex(item);
            return index ? item.values[std::size_t(*index)].id : "";
        }
        case TypeFilter::checkbox:
        case TypeFilter::checkboxSingle: {
            // Every id is followed by ";", so two checked boxes read "knauf;volma;" and none reads
            // as an empty string.
            std::string on;
            for (const auto& entry : FilterContainerModel::checkBoxItems(item))
                if (entry.isOn) on += entry.id + ";";
            return on;
        }
        case TypeFilter::toggle:
        case TypeFilter::toggleSingle: {
            std::string on;
            for (const auto& entry : FilterContainerModel::toggleItems(item))
                if (entry.isOn) on += entry.id + ";";
            return on;
        }
    }
    return "";
}

TEST(FilterSelectionTest, ServerFiltersBecomeItemsOfTheirKind) {
    // One server filter and the control expected from it. `input` and `slider` are empty for kinds
    // that have no such rules.
    struct Case {
        const char* name;
        corvel::ProductFilter filter;
        bool unavailable;
        TypeFilter type;
        std::vector<std::string> offeredIds;
        std::optional<FilterContainerModel::ValueTypeParameter> input;
        std::optional<FilterContainerModel::Slider> slider;
        bool enabled;
    };
    // Has no digit counts, so the control has to fall back to 256 whole digits and 0 fraction
    // digits.
    auto bare = samples::filter("width", "Ширина", samples::Type::value);
    // Has no bounds, so the slider has to fall back to a span from 0 to 1.
    auto openRange = samples::filter("price", "Цена", samples::Type::range);
    // Being unavailable works differently by kind. A list stays enabled and marks its values,
    // while a typed value or a range is disabled as a whole. A filter without a type becomes a
    // typed value that is not disabled even then.
    const Case cases[] = {
        {"check boxes", samples::brand(), false, TypeFilter::checkbox, {"knauf", "volma"}, {}, {}, true},
        {"check boxes listed as unavailable stay enabled", samples::brand(), true, TypeFilter::checkbox,
         {"knauf", "volma"}, {}, {}, true},
        {"a check box without values is a single one", samples::inStock(), false, TypeFilter::checkboxSingle,
         {"inStock"}, {}, {}, true},
        {"radio group", samples::color(), false, TypeFilter::radiogroup, {"white", "grey"}, {}, {}, true},
        {"typed value", samples::width(), false, TypeFilter::value, {}, FilterContainerModel::ValueTypeParameter{4, 1},
         {}, true},
        {"typed value without digits given", bare, false, TypeFilter::value, {},
         FilterContainerModel::ValueTypeParameter{256, 0}, {}, true},
        {"unavailable typed value", samples::width(), true, TypeFilter::value, {},
         FilterContainerModel::ValueTypeParameter{4, 1}, {}, false},
        {"range", samples::price(), false, TypeFilter::range, {}, {},
         FilterContainerModel::Slider{.minValue = 100, .maxValue = 5000, .fractionalCount = 0}, true},
        {"range without bounds", openRange, false, TypeFilter::range, {}, {},
         FilterContainerModel::Slider{.minValue = 0, .maxValue = 1.0}, true},
        {"unavailable range", samples::price(), true, TypeFilter::range, {}, {},
         FilterContainerModel::Slider{.minValue = 100, .maxValue = 5000, .fractionalCount = 0}, false},
        {"switches", samples::promotional(), false, TypeFilter::toggle, {"true"}, {}, {}, true},
        {"a switch without values is a single one", samples::delivery(), false, TypeFilter::toggleSingle,
         {"delivery"}, {}, {}, true},
        {"no type: a value without input rules, never disabled", samples::filter("x", "Икс", std::nullopt), true,
         TypeFilter::value, {}, {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled by the call with the values it finds chosen. No choice is passed here, so it must
        // still be empty at the end.
        selection::SelectedList selected;
        // The filter itself serves as the unavailable list, which makes all its values
        // unavailable: both of them for the brand.
        const auto unavailable = c.unavailable ? std::optional(std::vector{c.filter}) : std::nullopt;
        const auto item = selection::makeFilterItem(c.filter, unavailable, std::nullopt,
                                                    selection::SingleSwitchValue::alwaysOff, selected);
        EXPECT_EQ(item.type, c.type);
        std::vector<std::string> ids;
        for (const auto& v : item.values) ids.push_back(v.id);
        EXPECT_EQ(ids, c.offeredIds);
        EXPECT_EQ(item.valueTypeParameter, c.input);
        EXPECT_EQ(item.slider, c.slider);
        EXPECT_EQ(item.isEnabled, c.enabled);
        // A width listed as unavailable has no values to mark, so 0 is expected there and 2 for
        // the brand.
        EXPECT_EQ(item.unavailableValues.size(), c.unavailable && c.filter.values ? c.filter.values->size() : 0u)
            << "lists show the listed values as unavailable";
        EXPECT_TRUE(selected.empty());
    }
    selection::SelectedList selected;
    const auto single = selection::makeFilterItem(samples::inStock(), std::nullopt, std::nullopt,
                                                  selection::SingleSwitchValue::alwaysOff, selected);
    // With no value from the server, the single record starts as off and borrows the filter's
    // title.
    EXPECT_EQ(single.values.front().value, "false");
    EXPECT_EQ(single.values.front().title, "В наличии");
}

// Each kind of control: what it reports, the query that goes to the server, and the choice rebuilt from that
// query once the set comes back, as the controls show it.
TEST(FilterSelectionTest, AChoiceRoundTripsThroughTheQueryForEveryKind) {
    // The controls before any choice; most reports below are taken from their offered values.
    const auto start = itemsFor(std::nullopt);
    const auto& priceItem = itemOf(start, "price");
    struct Case {
        const char* name;
        std::string filterId;
        // What the control reports, what must then be sent, and how the same choice must look on
        // the control and on its chips.
        std::vector<Values> reported;
        std::vector<ProductFilterValue> sent;
        std::string shown;
        std::vector<std::string> tags;
    };
    // The range reports id, value, title and digits, but only its bounds may be sent. The single
    // controls are offered with "false", and singleRecord() has to turn that into the "true" that
    // is sent.
    const Case cases[] = {
        {"two check boxes",
         "brand",
         {itemOf(start, "brand").values[0], itemOf(start, "brand").values[1]},
         {{.title = "Knauf", .value = "knauf"}, {.title = "Волма", .value = "volma"}},
         "knauf;volma;",
         {"Knauf", "Волма"}},
        {"radio", "color", {itemOf(start, "color").values[1]}, {{.title = "Серый", .value = "grey"}}, "grey", {"Серый"}},
        {"range: only the bounds go",
         "price",
         {Values{.id = "price", .value = "price", .title = priceItem.title, .min = 200, .max = 900, .fractionalCount = 0}},
         {{.min = 200, .max = 900}},
         "200..900",
         {"Цена, ₽ от 200 до 900"}},
        {"typed value",
         "width",
         {Values{.id = "width", .value = "12.5", .title = "Ширина, мм"}},
         {{.title = "Ширина, мм", .value = "12.5"}},
         "12.5",
         {"Ширина, мм: 12.5"}},
        {"switch list", "promotional", {itemOf(start, "promotional").values[0]}, {{.title = "Акция", .value = "true"}},
         "true;", {"Акция"}},
        {"single check box",
         "inStock",
         {FilterContainerModel::singleRecord(itemOf(start, "inStock"))},
         {{.title = "В наличии", .value = "true"}},
         "inStock;",
         {"В наличии"}},
        {"single switch",
         "delivery",
         {FilterContainerModel::singleRecord(itemOf(start, "delivery"))},
         {{.title = "С доставкой", .value = "true"}},
         "delivery;",
         {"С доставкой"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with no earlier list or map, so the change holds this one report alone.
        const auto change = selection::select({.modelId = c.filterId, .values = c.reported}, start, std::nullopt, std::nullopt);
        ASSERT_TRUE(change);
        // The items tell the query which entries are ranges; without them a range would go out
        // with its title and value too.
        const auto query = selection::makeFilterQuery(change->map, &start);
        ASSERT_EQ(query.size(), 1u);
        EXPECT_EQ(query[0].id, c.filterId);
        EXPECT_EQ(query[0].values, c.sent);

        // Back from the server (the filter screen knows the filters) and from a saved set (the editor keys the
        // values once the filters are known): both show the same choice.
        const auto rebuilt = selection::makeSelection(query, serverFilters);
        EXPECT_EQ(selection::withServerIds(selection::makeSelection(query), serverFilters), rebuilt);
        const auto built = selection::makeFilterItems(serverFilters, std::nullopt, rebuilt);
        // Shown once from the map rebuilt from the query and once from the map as chosen, so a
        // field lost on the way shows up as a difference.
        EXPECT_EQ(shownChoice(itemOf(built.items, c.filterId)), c.shown);
        EXPECT_EQ(shownChoice(itemOf(itemsFor(change->map), c.filterId)), c.shown) << "as chosen";

        // Only titles are read here, so no handler is given for closing a chip.
        selection::ChipCloseRelays relays({});
        std::vector<std::string> tags;
        // The query dropped the range's title, so "Цена, ₽ от 200 до 900" can only be right if the
        // chip takes the title and the digits from the items.
        for (const auto& cell : selection::makeTagCells(built.selected, built.items, relays)) tags.push_back(cell.model.title);
        EXPECT_EQ(tags, c.tags);
    }
}

TEST(FilterSelectionTest, ThePlainQuerySendsEveryFieldOfARange) {
    const auto items = itemsFor(std::nullopt);
    const selection::SelectionMap map{
        {"price", {Values{.id = "price", .value = "price", .title = "Цена, ₽", .min = 10, .max = 20}}}};
    // Without the items nothing tells that this is a range, so all its fields are sent. With them,
    // in the next check, only 10 and 20 remain.
    EXPECT_EQ(selection::makeFilterQuery(map)[0].values,
              (std::vector<ProductFilterValue>{{.title = "Цена, ₽", .value = "price", .min = 10, .max = 20}}));
    EXPECT_EQ(selection::makeFilterQuery(map, &items)[0].values,
              (std::vector<ProductFilterValue>{{.min = 10, .max = 20}}));
    // No map at all is a valid state before any choice and gives an empty query.
    EXPECT_TRUE(selection::makeFilterQuery(std::nullopt).empty());
}

TEST(FilterSelectionTest, QueriesForFiltersNoLongerOfferedAreDroppedAndEmptyOnesChooseNothing) {
    // One entry names a filter that is not offered, the other a known filter without values.
    // Neither may leave a key in the map.
    const selection::Query query{samples::entry("gone", {{.value = "x"}}), samples::entry("brand", {})};
    EXPECT_TRUE(selection::makeSelection(query, serverFilters).empty());
    // Without the server's filters nothing can be judged as gone, so the entry stays and its value
    // "x" serves as its id.
    const auto kept = selection::makeSelection({samples::entry("gone", {{.value = "x"}})});
    EXPECT_EQ(kept.at("gone").front().id, "x") << "before the filters are known every entry stays";
    // Keying by the server's filters passes over the unknown entry and does not drop it, which
    // lets the editor go on sending it.
    EXPECT_EQ(selection::withServerIds(kept, serverFilters), kept);
}

// The selected list and the map after a row of changes, each step a control's report or a closed chip.
TEST(FilterSelectionTest, ChangesAndClosedChipsKeepTheListAndTheMapInStep) {
    const auto items = itemsFor(std::nullopt);
    const auto& brand = itemOf(items, "brand");
    const auto& maker = itemOf(items, "maker");
    // Each step sets one of the two. The loop asks for `action` first and reads `closed` only when
    // there is none, so a step with neither is not allowed.
    struct Step {
        std::optional<selection::Action> action;
        std::optional<FilterValueKey> closed;
    };
    // `keys` follows the order of the selected list, while `mapKeys` follows the order of the map,
    // which is by key. The two can differ for the same choice.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> keys;
        std::vector<std::string> mapKeys;
    };
    // The value's id is the filter's id, whatever the text, so "12" replaces "1" and does not
    // stand beside it.
    const auto typed = [](std::string text) {
        return selection::Action{.modelId = "width",
                                 .type = TypeFilter::value,
                                 .values = {Values{.id = "width", .value = std::move(text), .title = "Ширина, мм"}}};
    };
    const auto range = [](double low, double high) {
        return selection::Action{
            .modelId = "price",
            .type = TypeFilter::range,
            .values = {Values{.id = "price", .value = "price", .title = "Цена, ₽", .min = low, .max = high}}};
    };
    // An emptied field reports no values at all, not a value with an empty text.
    const selection::Action emptiedWidth{.modelId = "width", .type = TypeFilter::value, .values = {}};
    // In the retyping case the list becomes width, then width and price; typing "12" replaces the
    // first entry where it stands, so width still leads. The map lists price first because it is
    // in key order. An empty report removes a key that is present but adds an empty one when it is
    // absent.
    const Case cases[] = {
        {"equal values of two filters never collide",
         {{selection::Action{.modelId = "brand", .values = {brand.values[0]}}, {}},
          {selection::Action{.modelId = "maker", .values = {maker.values[0]}}, {}},
          {selection::Action{.modelId = "brand", .values = {}}, {}}},
         {"maker/knauf"},
         {"maker"}},
        {"a chip closes only its own filter's value",
         {{selection::Action{.modelId = "brand", .values = {brand.values[0]}}, {}},
          {selection::Action{.modelId = "maker", .values = {maker.values[0]}}, {}},
          {{}, FilterValueKey{"maker", "knauf"}}},
         {"brand/knauf"},
         {"brand"}},
        {"a retyped value keeps its place", {{typed("1"), {}}, {range(1, 2), {}}, {typed("12"), {}}},
         {"width/width", "price/price"}, {"price", "width"}},
        {"an emptied value field stops filtering", {{typed("12"), {}}, {emptiedWidth, {}}}, {}, {}},
        {"switching off the last check box removes its key",
         {{selection::Action{.modelId = "brand", .values = {brand.values[1]}}, {}},
          {selection::Action{.modelId = "brand", .values = {}}, {}}},
         {},
         {}},
        {"an empty report for an absent key adds it empty", {{selection::Action{.modelId = "brand", .values = {}}, {}}}, {},
         {"brand"}},
        {"closing a range's chip clears its key", {{range(5, 9), {}}, {{}, FilterValueKey{"price", "price"}}}, {}, {}},
        {"closing one of two keeps the other",
         {{selection::Action{.modelId = "brand", .values = {brand.values[0], brand.values[1]}}, {}},
          {{}, FilterValueKey{"brand", "knauf"}}},
         {"brand/volma"},
         {"brand"}},
        {"a chip that is not shown is ignored",
         {{selection::Action{.modelId = "brand", .values = {brand.values[0]}}, {}}, {{}, FilterValueKey{"maker", "knauf"}}},
         {"brand/knauf"},
         {"brand"}},
        {"a report of a filter that is not shown is ignored",
         {{selection::Action{.modelId = "nowhere", .values = {brand.values[0]}}, {}}}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both start unset, the state before any choice, so the first step also checks that
        // select() and deleteSelectedValue() accept it.
        std::optional<selection::SelectedList> selected;
        std::optional<selection::SelectionMap> map;
        for (const auto& step : c.steps) {
            const auto change = step.action ? selection::select(*step.action, items, selected, map)
                                            : selection::deleteSelectedValue(*step.closed, items, selected, map);
            // No change means the step was ignored, so the state before it carries on into the
            // next step.
            if (!change) continue;
            selected = change->selected;
            map = change->map;
        }
        EXPECT_EQ(keysOf(selected.value_or(selection::SelectedList{})), c.keys);
        std::vector<std::string> mapKeys;
        // Keys with an empty value list are collected too; that is how the case of an absent key
        // sees "brand".
        for (const auto& [key, values] : map.value_or(selection::SelectionMap{})) mapKeys.push_back(key);
        EXPECT_EQ(mapKeys, c.mapKeys);
    }
}

TEST(FilterSelectionTest, ARetypedValueShowsItsNewTextOnItsChip) {
    const auto items = itemsFor(std::nullopt);
    auto first = selection::select({.modelId = "price", .values = {Values{.id = "price", .value = "price", .title = "Цена, ₽", .min = 1, .max = 2}}},
                                   items, std::nullopt, std::nullopt);
    // Gets the list and the map of the first change, as a second move of the same slider would.
    auto second = selection::select({.modelId = "price", .values = {Values{.id = "price", .value = "price", .title = "Цена, ₽", .min = 3, .max = 4}}},
                                    items, first->selected, first->map);
    // Both reports share the key price/price, so the second replaces the first and a single chip
    // remains.
    ASSERT_EQ(second->selected.size(), 1u);
    // The value gives no fraction digits, so one is shown: 3 becomes "3.0".
    EXPECT_EQ(selection::makeTagTitle(second->selected[0].value), "Цена, ₽ от 3.0 до 4.0");
}

TEST(FilterSelectionTest, ChipTitles) {
    struct Case {
        const char* name;
        Values value;
        // Takes the place of the title when the value has none, as happens with a range rebuilt
        // from a query.
        std::string fallback;
        std::string title;
    };
    // Bounds make a range title with the digits asked for, so two digits turn 10 into "10.00". A
    // value of "true", or one equal to its id, shows the title alone. Anything else counts as
    // typed and shows the title and the text, as in "Ширина: 12.5"; with neither known only ": "
    // is left.
    const Case cases[] = {
        {"range with two fraction digits", {.id = "p", .value = "p", .title = "Цена", .min = 10, .max = 20, .fractionalCount = 2}, "",
         "Цена от 10.00 до 20.00"},
        {"range without fraction digits given", {.id = "p", .title = "Цена", .min = 10, .max = 20}, "", "Цена от 10.0 до 20.0"},
        {"range rebuilt without its title", {.id = "p", .min = 10, .max = 20}, "Цена", "Цена от 10.0 до 20.0"},
        {"single switch on", {.id = "inStock", .value = "true", .title = "В наличии"}, "", "В наличии"},
        {"offered value keyed by itself", {.id = "knauf", .value = "knauf", .title = "Knauf"}, "", "Knauf"},
        {"typed value", {.id = "width", .value = "12.5", .title = "Ширина"}, "", "Ширина: 12.5"},
        {"nothing known", {.id = "x"}, "", ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(selection::makeTagTitle(c.value, c.fallback), c.title);
    }
}

TEST(FilterSelectionTest, TheEditorOffersASingleSwitchWithItsChosenValue) {
    const selection::SelectionMap chosen{{"inStock", {Values{.id = "inStock", .value = "true"}}}};
    // With fromChoice the offered record takes over the chosen "true" and is "false" without a
    // choice. The default in the last check offers "false" even though the box is chosen.
    EXPECT_EQ(itemOf(itemsFor(chosen, selection::SingleSwitchValue::fromChoice), "inStock").values[0].value, "true");
    EXPECT_EQ(itemOf(itemsFor(std::nullopt, selection::SingleSwitchValue::fromChoice), "inStock").values[0].value, "false");
    EXPECT_EQ(itemOf(itemsFor(chosen), "inStock").values[0].value, "false");
}

TEST(FilterSelectionTest, TheSameChoiceWhateverTheOrderOfEntries) {
    const auto a = samples::entry("brand", {{.value = "knauf"}});
    const auto b = samples::entry("color", {{.value = "grey"}});
    EXPECT_TRUE(selection::sameChoice({a, b}, {b, a}));
    // An entry without values counts as absent, so a filter that was touched and emptied again is
    // no change.
    EXPECT_TRUE(selection::sameChoice({a, samples::entry("maker", {})}, {a}));
    EXPECT_FALSE(selection::sameChoice({a}, {b}));
    // Titles are not compared: a stored entry without one equals the same value chosen on a
    // control that knows its title.
    EXPECT_TRUE(selection::sameChoice({a}, {samples::entry("brand", {{.title = "Knauf", .value = "knauf"}})}));
    EXPECT_FALSE(selection::sameChoice({a, b}, {a}));
    // A key left with an empty list is not a choice, so counting the map's keys would give the
    // wrong answer here.
    EXPECT_FALSE(selection::hasSelection(selection::SelectionMap{{"brand", {}}}));
    EXPECT_FALSE(selection::hasSelection(std::nullopt));
}

// An animated chip list keeps an unchanged chip without filling it again: its relay must outlive the rebuild.
TEST(FilterSelectionTest, AChipKeepsItsCloseRelayWhileItIsShown) {
    std::vector<FilterValueKey> closed;
    // The handler writes into `closed` by reference; the list is declared first and so outlives
    // the relays.
    selection::ChipCloseRelays relays([&](const FilterValueKey& key) { closed.push_back(key); });
    const auto items = itemsFor(std::nullopt);
    const selection::ChosenValue knauf{.filterId = "brand", .value = itemOf(items, "brand").values[0]};
    const selection::ChosenValue volma{.filterId = "brand", .value = itemOf(items, "brand").values[1]};
    const auto first = selection::makeTagCells({knauf}, items, relays);
    // Built with the same relays, so the Knauf chip must get the relay it already had, and the
    // cell from the first build goes on working.
    const auto second = selection::makeTagCells({knauf, volma}, items, relays);
    first[0].tapClose.accept(rx::Unit{});
    second[1].tapClose.accept(rx::Unit{});
    // Each tap arrives once and under its own key, although Knauf has been through two builds.
    EXPECT_EQ(closed, (std::vector<FilterValueKey>{{"brand", "knauf"}, {"brand", "volma"}}));
    // Called only for its effect on the relays: Knauf is no longer among the chosen values, so its
    // relay is cut off.
    selection::makeTagCells({volma}, items, relays);
    first[0].tapClose.accept(rx::Unit{});
    EXPECT_EQ(closed.size(), 2u) << "a chip no longer shown closes nothing";
}

TEST(FilterTagCellModelTest, EqualByKeyAndTitleWhateverTheirRelays) {
    // Each model has a relay of its own, so the equality in the next line shows that relays take
    // no part. Key and title do: a changed title or another filter makes a different chip.
    const FilterTagCellModel one({.key = {"brand", "knauf"}, .title = "Knauf"});
    EXPECT_EQ(one, FilterTagCellModel({.key = {"brand", "knauf"}, .title = "Knauf"}));
    EXPECT_FALSE(one == FilterTagCellModel({.key = {"brand", "knauf"}, .title = "Кнауф"}));
    EXPECT_FALSE(one == FilterTagCellModel({.key = {"maker", "knauf"}, .title = "Knauf"}));
    // Simply joined, both keys would read "abc". The identity has to keep the border between
    // filter and value, or two chips would be taken for one.
    EXPECT_NE(FilterTagCellModel({.key = {"ab", "c"}, .title = ""}).identity(),
              FilterTagCellModel({.key = {"a", "bc"}, .title = ""}).identity());
}

TEST(FilterTagCellModelTest, AReusedCellReportsOnlyToItsNewChipOncePerTap) {
    const auto cell = FilterTagCellModel::Cell::create();
    // Starts away from zero, so the check below can tell that configuring the cell resets the
    // insets.
    cell->setContainerInsets({5, 5, 5, 5});
    int first = 0;
    int second = 0;
    rx::DisposeBag bag;
    const FilterTagCellModel a({.key = {"brand", "knauf"}, .title = "Knauf"});
    const FilterTagCellModel b({.key = {"brand", "volma"}, .title = "Волма"});
    a.tapClose.asObservable().subscribe([&](const rx::Unit&) { ++first; }).disposed(bag);
    b.tapClose.asObservable().subscribe([&](const rx::Unit&) { ++second; }).disposed(bag);

    // The cast passes the cell as a plain view, so the model has to find out the kind of cell by
    // itself.
    a.configure(static_cast<uikit::UIView&>(*cell));
    // Filling the same cell again must replace the first chip's subscription. Were the old one
    // kept, the single tap below would count for both chips.
    b.configure(static_cast<uikit::UIView&>(*cell));
    cell->cargoView()->btnClose()->sendActions(uikit::UIControl::Event::touchUpInside);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(cell->containerInsets(), (uikit::UIEdgeInsets{0, 0, 0, 0}));
    EXPECT_EQ(cell->cargoView()->lblTitle()->text(), "Волма");

    // Nothing is compared afterwards: getting through the call with a view that is no chip cell is
    // the whole check.
    const auto other = uikit::UIView::create();
    b.configure(*other);  // another kind of cell is left alone
}

}  // namespace
