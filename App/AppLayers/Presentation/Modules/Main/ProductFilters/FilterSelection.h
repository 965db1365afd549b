#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/FilterTagCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"
#include "Corvel/Filter/ProductFilter.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"

// The rules by which the filter screen and the saved set editor keep a customer's choice of filter values: the
// server's filters become the container's items, a choice becomes the query the server understands and back, a
// change of a control or a closed chip changes the choice, and chosen values become chips. Each screen model
// keeps its own state and hands it in; nothing here holds state.
namespace filter_selection {

using Values = FilterContainerModel::Values;
using Item = FilterContainerModel::ModelItem;
using Action = FilterContainerModel::Action;
using TypeFilter = FilterContainerModel::TypeFilter;

// The selection map: the chosen values of each filter, by filter id. A key may hold an empty list.
using SelectionMap = std::map<std::string, std::vector<Values>>;
using Query = std::vector<corvel::ProductFilterShort>;

// One chosen value with the filter it was chosen in; the selected list holds each (filter, value) once.
struct ChosenValue {
    std::string filterId;
    Values value;

    FilterValueKey key() const { return {.filterId = filterId, .valueId = value.id}; }
};
using SelectedList = std::vector<ChosenValue>;

// A map with at least one non-empty list.
bool hasSelection(const std::optional<SelectionMap>& map);

// How a single check box or switch (a filter without offered values) offers its one value: always "false", or
// the value of the first chosen one when there is one (the editor's way).
enum class SingleSwitchValue { alwaysOff, fromChoice };

struct FilterItems {
    std::vector<Item> items;
    // Every chosen value of the items, in filter order.
    SelectedList selected;
};
Item makeFilterItem(const corvel::ProductFilter& filter,
                    const std::optional<std::vector<corvel::ProductFilter>>& unavailableFilters,
                    const std::optional<SelectionMap>& map, SingleSwitchValue singleSwitch, SelectedList& selected);
FilterItems makeFilterItems(const std::vector<corvel::ProductFilter>& filters,
                            const std::optional<std::vector<corvel::ProductFilter>>& unavailableFilters,
                            const std::optional<SelectionMap>& map,
                            SingleSwitchValue singleSwitch = SingleSwitchValue::alwaysOff);

// The query of a choice. With `items` (the filter screen's form) a range's bounds go without title and value, so
// that only min and max reach the server; without, every field goes.
Query makeFilterQuery(const std::optional<SelectionMap>& map, const std::vector<Item>* items = nullptr);

// A query as a choice over the server's filters: entries of filters the server does not offer are dropped; a
// filter that offers no values keys its value by the filter id, others by the value. A choice without a
// non-empty list is an empty map.
SelectionMap makeSelection(const Query& query, const std::vector<corvel::ProductFilter>& filters);
// A query as a choice before the server's filters are known: every entry is kept and each value is keyed by its
// own value (or ""); `withServerIds` puts the right ids once the filters are known.
SelectionMap makeSelection(const Query& query);
SelectionMap withServerIds(const SelectionMap& map, const std::vector<corvel::ProductFilter>& filters);

// The state after a change of the choice.
struct Change {
    SelectedList selected;
    SelectionMap map;
};
// The new choice of the action's filter is exactly the action's values: chosen values of that filter that the
// action no longer holds leave the list, values already listed are replaced in place (a moved range or a
// retyped value shows its new text on its chip), new ones are appended. None when the filter is not shown.
std::optional<Change> select(const Action& action, const std::optional<std::vector<Item>>& items,
                             const std::optional<SelectedList>& selected, const std::optional<SelectionMap>& map);
// Removes the value of a closed chip; none when the chip is not among `selected` or its filter is not shown.
std::optional<Change> deleteSelectedValue(const FilterValueKey& key, const std::optional<std::vector<Item>>& items,
                                          const std::optional<SelectedList>& selected,
                                          const std::optional<SelectionMap>& map);

// "Title от 10.0 до 20.0", the title alone for a switch or a range without bounds, or "Title: value". A value
// without a title takes `fallbackTitle` (its filter's).
std::string makeTagTitle(const Values& value, const std::string& fallbackTitle = {});
// The close relays of the chips shown, one per chosen value for as long as it is shown: the chip list keeps a
// chip whose title did not change without filling it again, so that chip's relay keeps working.
class ChipCloseRelays : public RowOutputs<rx::PublishRelay<rx::Unit>, FilterValueKey> {
public:
    explicit ChipCloseRelays(std::function<void(const FilterValueKey&)> onClose);
};

// One chip per chosen value, in order, each closing through its value's relay. A value without a title or digits
// takes those of the offered value or of its item.
std::vector<FilterTagCellModel> makeTagCells(const SelectedList& selected, const std::optional<std::vector<Item>>& items,
                                             ChipCloseRelays& relays);

// The choice of one screen: the selected list and the selection map (none until something is chosen, after a
// reset or while a saved set is being applied), changed by the controls' reports and the closed chips, and the
// chips made from it.
class FilterChoice {
public:
    // Closed chips are sent to `deleteFilter` with their value's key.
    explicit FilterChoice(rx::PublishRelay<FilterValueKey> deleteFilter);

    // The map changes first, then the list.
    void select(const Action& action, const std::optional<std::vector<Item>>& items) const;
    // The list changes first, then the map (when there is one).
    void deleteSelectedValue(const FilterValueKey& key, const std::optional<std::vector<Item>>& items) const;
    std::vector<FilterTagCellModel> makeTagCells(const SelectedList& selected,
                                                 const std::optional<std::vector<Item>>& items);

    const rx::BehaviorRelay<std::optional<SelectedList>> selectedFilter{std::nullopt};
    const rx::BehaviorRelay<std::optional<SelectionMap>> filterSelectedModel{std::nullopt};

private:
    ChipCloseRelays chipRelays_;
};

// Whether two queries choose the same values and bounds, whatever the order of their entries and the titles;
// entries without values choose nothing and do not count.
bool sameChoice(const Query& first, const Query& second);

}  // namespace filter_selection
