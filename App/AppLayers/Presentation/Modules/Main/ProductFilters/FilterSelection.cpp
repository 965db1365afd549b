/*
 * Turns server filters into screen items, and converts a customer's choice between its three
 * forms: a selection map by filter id, a flat selected list in chip order, and a server query. The
 * free functions compute results from their arguments, while FilterChoice holds the list and the
 * map in two relays, passes their current values in and publishes what comes back. Ids tie the
 * forms together: a filter without offered values keys its value by the filter id, others by the
 * value itself. Queries read before the filters are known therefore need withServerIds before
 * their values match the items. Chips are rebuilt from the selected list, and a closed chip
 * reports its key through its relay.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterSelection.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "platform/rx/Observable.h"

namespace filter_selection {

using corvel::ProductFilter;
using corvel::ProductFilterShort;
using corvel::ProductFilterValue;

namespace {

// An absent list and an empty one mean the same here. Both query conversions use this test to pick
// the id, so it has to agree with makeFilterItem, which gives such a check box or switch the
// filter id as its value id.
bool offersNoValues(const ProductFilter& filter) {
    return !filter.values || filter.values->empty();
}

// The pointer points into the given vector, so it is valid only while that vector lives and is not
// resized. The first match wins; null means the id is unknown.
const ProductFilter* findFilter(const std::vector<ProductFilter>& filters, const std::string& id) {
    const auto found = std::find_if(filters.begin(), filters.end(), [&](const ProductFilter& f) { return f.id == id; });
    return found == filters.end() ? nullptr : &*found;
}

const Item* findItem(const std::vector<Item>& items, const std::string& id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

bool containsId(const std::vector<Values>& values, const std::string& id) {
    return std::any_of(values.begin(), values.end(), [&](const Values& v) { return v.id == id; });
}

std::vector<Values> offeredValues(const ProductFilter& filter) {
    std::vector<Values> offered;
    if (!filter.values) return offered;
    // A typed filter keeps the server's value as the id but offers no value. An untyped filter
    // compares unequal here and keeps its values.
    const bool typed = filter.type == ProductFilter::FilterType::value;
    for (const auto& v : *filter.values)
        offered.push_back(Values{.id = v.value.value_or(""),
                                 .value = typed ? std::nullopt : v.value,
                                 .title = v.title,
                                 .min = v.min,
                                 .max = v.max});
    return offered;
}

Values fromQueryValue(const ProductFilterValue& v, std::string id) {
    return Values{.id = std::move(id), .value = v.value, .title = v.title, .min = v.min, .max = v.max};
}

// The clamp keeps the precision between 0 and 12 whatever the server sent; snprintf cuts longer
// text to the buffer. With 2 digits, 1.5 becomes "1.50".
std::string boundText(double bound, int digits) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(digits, 0, 12), bound);
    return buffer;
}

// The values of all lists of the map, in map order.
SelectedList flattened(const SelectionMap& map) {
    // Map order is order by filter id, not the order in which the filters are shown or the values
    // were chosen.
    SelectedList list;
    for (const auto& [filterId, values] : map)
        for (const auto& v : values) list.push_back({.filterId = filterId, .value = v});
    return list;
}

}  // namespace

bool hasSelection(const std::optional<SelectionMap>& map) {
    // Empty lists do not count, so a map of {"color": []} has no selection, just like no map.
    return map && std::any_of(map->begin(), map->end(), [](const auto& entry) { return !entry.second.empty(); });
}

Item makeFilterItem(const ProductFilter& filter, const std::optional<std::vector<ProductFilter>>& unavailableFilters,
                    const std::optional<SelectionMap>& map, SingleSwitchValue singleSwitch, SelectedList& selected) {
    Item item{.id = filter.id, .title = filter.title};
    if (map)
        if (const auto found = map->find(filter.id); found != map->end()) item.selectedValues = found->second;
    // The caller's list is appended to and not cleared, which lets makeFilterItems gather the
    // values of successive filters in one list.
    for (const auto& v : item.selectedValues) selected.push_back({.filterId = filter.id, .value = v});

    item.values = offeredValues(filter);
    // The same filter is looked up by id among the unavailable ones. Its mere presence there is
    // what disables a range or typed value below, even if it lists no values.
    const ProductFilter* unavailable = unavailableFilters ? findFilter(*unavailableFilters, filter.id) : nullptr;
    if (unavailable) item.unavailableValues = offeredValues(*unavailable);

    const auto singleValue = [&] {
        std::optional<std::string> value = "false";
        // With fromChoice, a first chosen value of "true" makes the offered value "true". An empty
        // choice, a first value without text, or alwaysOff leaves "false".
        if (singleSwitch == SingleSwitchValue::fromChoice && !item.selectedValues.empty() &&
            item.selectedValues.front().value)
            value = item.selectedValues.front().value;
        return std::vector<Values>{Values{.id = filter.id, .value = value, .title = filter.title}};
    };
    using ServerType = ProductFilter::FilterType;
    // A filter without a type is shown as a typed value but gets no digit limits, and it stays
    // enabled even when it is listed as unavailable.
    if (!filter.type) {
        item.type = TypeFilter::value;
    } else {
        switch (*filter.type) {
            case ServerType::checkbox:
                // The type must be chosen before the next line fills the empty list; afterwards a
                // single check box would look like a list of one. The toggle case depends on the
                // same order.
                item.type = item.values.empty() ? TypeFilter::checkboxSingle : TypeFilter::checkbox;
                if (item.values.empty()) item.values = singleValue();
                break;
            case ServerType::toggle:
                item.type = item.values.empty() ? TypeFilter::toggleSingle : TypeFilter::toggle;
                if (item.values.empty()) item.values = singleValue();
                break;
            case ServerType::radiogroup:
                item.type = TypeFilter::radiogroup;
                break;
            case ServerType::value:
                item.type = TypeFilter::value;
                // Missing limits fall back to 256 integer digits and no fraction digits.
                item.valueTypeParameter = FilterContainerModel::ValueTypeParameter{
                    .integerCount = int(filter.integerCount.value_or(256)),
                    .fractionCount = int(filter.fractionalCount.value_or(0))};
                break;
            case ServerType::range: {
                item.type = TypeFilter::range;
                // A range is expected to hold one chosen value, so the first supplies both current
                // bounds. With server limits 0 to 500 and a choice of 20 to 80, the slider spans 0
                // to 500 and stands at 20 to 80; without a choice the current bounds stay unset.
                const Values* first = item.selectedValues.empty() ? nullptr : &item.selectedValues.front();
                item.slider = FilterContainerModel::Slider{
                    .minValue = filter.min.value_or(0),
                    .maxValue = filter.max.value_or(1.0),
                    .currentMinValue = first ? first->min : std::nullopt,
                    .currentMaxValue = first ? first->max : std::nullopt,
                    .fractionalCount =
                        filter.fractionalCount ? std::optional<int>(int(*filter.fractionalCount)) : std::nullopt,
                    .integerCount = filter.integerCount ? std::optional<int>(int(*filter.integerCount)) : std::nullopt};
                break;
            }
        }
        // Lists show their unavailable choices row by row; a range or a typed value can only be switched off.
        if ((*filter.type == ServerType::range || *filter.type == ServerType::value) && unavailable)
            item.isEnabled = false;
    }
    return item;
}

FilterItems makeFilterItems(const std::vector<ProductFilter>& filters,
                            const std::optional<std::vector<ProductFilter>>& unavailableFilters,
                            const std::optional<SelectionMap>& map, SingleSwitchValue singleSwitch) {
    FilterItems result;
    result.items.reserve(filters.size());
    for (const auto& filter : filters)
        result.items.push_back(makeFilterItem(filter, unavailableFilters, map, singleSwitch, result.selected));
    return result;
}

Query makeFilterQuery(const std::optional<SelectionMap>& map, const std::vector<Item>* items) {
    Query query;
    if (!map) return query;
    for (const auto& [filterId, values] : *map) {
        const Item* item = items ? findItem(*items, filterId) : nullptr;
        // An id not found among the items is treated like a call without items: title and value
        // are sent too.
        const bool boundsOnly = item && item->type == TypeFilter::range;
        std::vector<ProductFilterValue> sent;
        sent.reserve(values.size());
        for (const auto& v : values)
            sent.push_back(ProductFilterValue{.title = boundsOnly ? std::nullopt : v.title,
                                              .value = boundsOnly ? std::nullopt : v.value,
                                              .min = v.min,
                                              .max = v.max});
        // A key with an empty list still yields an entry, one with an empty values list.
        // sameChoice skips such entries, so they do not make two queries differ.
        query.push_back(ProductFilterShort{.id = filterId, .values = std::move(sent)});
    }
    return query;
}

SelectionMap makeSelection(const Query& query, const std::vector<ProductFilter>& filters) {
    SelectionMap map;
    for (const auto& entry : query) {
        if (!entry.id) continue;
        const ProductFilter* filter = findFilter(filters, *entry.id);
        if (!filter) continue;
        std::vector<Values> values;
        // value_or returns a temporary that the loop keeps alive, so an entry without values
        // simply runs zero times. For a switch "sale" without offered values, a queried "true"
        // gets the id "sale"; for a list filter, "red" gets the id "red".
        for (const auto& v : entry.values.value_or(std::vector<ProductFilterValue>{}))
            values.push_back(fromQueryValue(v, offersNoValues(*filter) ? filter->id : v.value.value_or("")));
        // Assignment replaces, so when two entries share an id the later one wins.
        map[*entry.id] = std::move(values);
    }
    // Empty lists survive if some other filter has a value; the map is emptied as a whole only
    // when no list holds anything.
    return hasSelection(map) ? map : SelectionMap{};
}

SelectionMap makeSelection(const Query& query) {
    SelectionMap map;
    for (const auto& entry : query) {
        std::vector<Values> values;
        for (const auto& v : entry.values.value_or(std::vector<ProductFilterValue>{}))
            values.push_back(fromQueryValue(v, v.value.value_or("")));
        // Entries without an id share the key "", where the last one wins.
        map[entry.id.value_or("")] = std::move(values);
    }
    return map;
}

SelectionMap withServerIds(const SelectionMap& map, const std::vector<ProductFilter>& filters) {
    SelectionMap result = map;
    for (auto& [filterId, values] : result) {
        const ProductFilter* filter = findFilter(filters, filterId);
        if (!filter) continue;
        // The id is derived again from the value, not from the old id, so repeating the call
        // changes nothing. Filters missing from the server's list keep the ids they had.
        for (auto& v : values) v.id = offersNoValues(*filter) ? filter->id : v.value.value_or("");
    }
    return result;
}

std::optional<Change> select(const Action& action, const std::optional<std::vector<Item>>& items,
                             const std::optional<SelectedList>& selected, const std::optional<SelectionMap>& map) {
    if (!items) return std::nullopt;
    // The action may name the filter itself or one of its offered values. A value id offered by
    // two filters resolves to the first item in order.
    const auto item = std::find_if(items->begin(), items->end(), [&](const Item& candidate) {
        return candidate.id == action.modelId || containsId(candidate.values, action.modelId);
    });
    if (item == items->end()) return std::nullopt;
    const std::string& filterId = item->id;

    // The list is preferred over the map because it carries the chip order. This is a copy, so
    // moving elements out of it below leaves the caller's list intact.
    SelectedList current = selected ? *selected : (map ? flattened(*map) : SelectedList{});
    Change change;
    // Example: with color:red, size:M, color:blue listed and an action of blue and green for
    // color, red is dropped, size:M and blue keep their order, and the next loop appends green,
    // giving size:M, color:blue, color:green.
    for (auto& chosen : current) {
        if (chosen.filterId != filterId) {
            change.selected.push_back(std::move(chosen));
            continue;
        }
        const auto replacement = std::find_if(action.values.begin(), action.values.end(),
                                              [&](const Values& v) { return v.id == chosen.value.id; });
        // Should the old list hold a key twice, its first place is kept and the repeat is dropped.
        const bool alreadyKept = std::any_of(change.selected.begin(), change.selected.end(), [&](const ChosenValue& kept) {
            return kept.key() == chosen.key();
        });
        if (replacement != action.values.end() && !alreadyKept)
            change.selected.push_back({.filterId = filterId, .value = *replacement});
    }
    for (const auto& v : action.values) {
        const FilterValueKey key{.filterId = filterId, .valueId = v.id};
        // The check runs against the growing list, so it skips both values replaced above and
        // repeats within the action itself.
        if (std::none_of(change.selected.begin(), change.selected.end(),
                         [&](const ChosenValue& kept) { return kept.key() == key; }))
            change.selected.push_back({.filterId = filterId, .value = v});
    }

    change.map = map.value_or(SelectionMap{});
    // Clearing a filter removes its key. If the key was not there, the branch below stores an
    // empty list, which hasSelection does not count.
    if (action.values.empty() && change.map.contains(filterId))
        change.map.erase(filterId);
    else
        change.map[filterId] = action.values;
    return change;
}

std::optional<Change> deleteSelectedValue(const FilterValueKey& key, const std::optional<std::vector<Item>>& items,
                                          const std::optional<SelectedList>& selected,
                                          const std::optional<SelectionMap>& map) {
    if (!items || !selected) return std::nullopt;
    if (!findItem(*items, key.filterId)) return std::nullopt;
    // An unknown key ends here, so a second report for a chip already removed yields no change.
    if (std::none_of(selected->begin(), selected->end(), [&](const ChosenValue& chosen) { return chosen.key() == key; }))
        return std::nullopt;
    Change change;
    for (const auto& chosen : *selected)
        if (!(chosen.key() == key)) change.selected.push_back(chosen);
    if (map) {
        change.map = *map;
        if (const auto found = change.map.find(key.filterId); found != change.map.end()) {
            std::erase_if(found->second, [&](const Values& v) { return v.id == key.valueId; });
            // Dropping the emptied key keeps makeFilterQuery from sending an entry without values
            // for this filter.
            if (found->second.empty()) change.map.erase(found);
        }
    }
    return change;
}

// Both bounds are needed for the range form, with one fraction digit unless the value says
// otherwise: 1.5 and 2 with 2 digits read "Width от 1.50 до 2.00".
std::string makeTagTitle(const Values& value, const std::string& fallbackTitle) {
    const std::string title = value.title.value_or(fallbackTitle);
    if (value.min && value.max) {
        const int digits = value.fractionalCount.value_or(1);
        return title + " от " + boundText(*value.min, digits) + " до " + boundText(*value.max, digits);
    }
    // A value picked from a list has its value as its id, so its title says enough. A typed value
    // is keyed by its filter id, so "15" in filter "weight" differs from the id and the chip reads
    // "Weight: 15".
    if (value.value && (*value.value == value.id || *value.value == "false" || *value.value == "true")) return title;
    return title + ": " + value.value.value_or("");
}

ChipCloseRelays::ChipCloseRelays(std::function<void(const FilterValueKey&)> onClose)
    : RowOutputs([onClose = std::move(onClose)](const rx::PublishRelay<rx::Unit>& close,
                                                const rx::BehaviorRelay<FilterValueKey>& key, rx::DisposeBag& bag) {
          // The key is read from its relay at the moment of the tap, so the callback gets the
          // row's latest key and not the one it was first wired with.
          close.asObservable()
              .withLatestFrom(key.asObservable())
              .subscribe([onClose](const FilterValueKey& closed) {
                  if (onClose) onClose(closed);
              })
              .disposed(bag);
      }) {}

std::vector<FilterTagCellModel> makeTagCells(const SelectedList& selected, const std::optional<std::vector<Item>>& items,
                                             ChipCloseRelays& relays) {
    std::vector<FilterTagCellModel> cells;
    cells.reserve(selected.size());
    for (const auto& chosen : selected) {
        const Item* item = items ? findItem(*items, chosen.filterId) : nullptr;
        // A value rebuilt from a query may lack its title and digits; the offered value or the filter knows them.
        Values shown = chosen.value;
        if (!shown.fractionalCount && item && item->slider) shown.fractionalCount = item->slider->fractionalCount;
        std::string fallbackTitle = item ? item->title : "";
        // This title serves just as a fallback, used when the chosen value has none. Single check
        // boxes and switches are left out and keep the filter's title.
        if (item)
            for (const auto& v : item->values)
                if (v.id == shown.id && v.title && item->type != TypeFilter::checkboxSingle &&
                    item->type != TypeFilter::toggleSingle)
                    fallbackTitle = *v.title;
        // The relay is requested under the same identity the chip reports for itself, so relay and
        // chip stay matched across rebuilds.
        cells.emplace_back(FilterTagCellModel::Model{.key = chosen.key(), .title = makeTagTitle(shown, fallbackTitle)},
                           relays(FilterTagCellModel::identityOf(chosen.key()), chosen.key()));
    }
    // This has to follow the loop, once the relays of the chips now shown have been requested.
    relays.endRebuild();
    return cells;
}

// Closing a chip just forwards its key; the list and map stay as they are until
// deleteSelectedValue is called with it.
FilterChoice::FilterChoice(rx::PublishRelay<FilterValueKey> deleteFilter)
    : chipRelays_([deleteFilter](const FilterValueKey& key) { deleteFilter.accept(key); }) {}

void FilterChoice::select(const Action& action, const std::optional<std::vector<Item>>& items) const {
    // The qualified name is needed because the member function hides the free one. The whole
    // change is computed before either relay is touched, so observers of the map cannot alter the
    // list that follows.
    auto change = filter_selection::select(action, items, selectedFilter.value(), filterSelectedModel.value());
    if (!change) return;
    filterSelectedModel.accept(std::move(change->map));
    selectedFilter.accept(std::move(change->selected));
}

void FilterChoice::deleteSelectedValue(const FilterValueKey& key, const std::optional<std::vector<Item>>& items) const {
    auto change = filter_selection::deleteSelectedValue(key, items, selectedFilter.value(), filterSelectedModel.value());
    if (!change) return;
    selectedFilter.accept(std::move(change->selected));
    // Without a map the change carries an empty one; the check keeps "no map" from turning into
    // "empty map".
    if (filterSelectedModel.value()) filterSelectedModel.accept(std::move(change->map));
}

std::vector<FilterTagCellModel> FilterChoice::makeTagCells(const SelectedList& selected,
                                                           const std::optional<std::vector<Item>>& items) {
    return filter_selection::makeTagCells(selected, items, chipRelays_);
}

bool sameChoice(const Query& first, const Query& second) {
    // Titles only name what is chosen; the values and bounds choose.
    using Chosen = std::tuple<std::optional<std::string>, std::optional<double>, std::optional<double>>;
    const auto choosing = [](const Query& query) {
        // Grouping by id removes the order of entries and joins entries that share an id. Within
        // one filter the order of values still counts: red, blue differs from blue, red. Bounds
        // are compared exactly.
        std::map<std::string, std::vector<Chosen>> byId;
        for (const auto& entry : query) {
            if (!entry.values || entry.values->empty()) continue;
            auto& chosen = byId[entry.id.value_or("")];
            for (const auto& v : *entry.values) chosen.emplace_back(v.value, v.min, v.max);
        }
        return byId;
    };
    return choosing(first) == choosing(second);
}

}  // namespace filter_selection
