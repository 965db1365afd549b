/*
 * Turns filter parameters into the rows that controls show, and touches on those rows into change
 * records, with static functions that keep no state between calls. The entry functions read one
 * item. The action functions take the id, type and title from the item the row was built for, and
 * look up the item with the same id in the current list where they need its values or choice. A
 * record replaces the parameter's earlier choice, so an empty list of values clears it, while no
 * record at all means there is nothing to store.
 */
#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterContainerModel.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

using Model = FilterContainerModel;

namespace {

// The single source for `allTypes`, `rawValue` and `typeFilter`. A new kind needs a row here, or
// it has an empty raw value and cannot be read back from text.
constexpr std::array<std::pair<Model::TypeFilter, const char*>, 7> typeNames{{
    {Model::TypeFilter::checkbox, "checkbox"},
    {Model::TypeFilter::radiogroup, "radiogroup"},
    {Model::TypeFilter::value, "value"},
    {Model::TypeFilter::range, "range"},
    {Model::TypeFilter::toggle, "toggle"},
    {Model::TypeFilter::checkboxSingle, "checkboxSingle"},
    {Model::TypeFilter::toggleSingle, "toggleSingle"},
}};

bool containsId(const std::vector<Model::Values>& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&](const Model::Values& v) { return v.id == id; });
}

// The pointer leads into `list` and holds only while that list is alive and unchanged. With
// repeated ids the first match wins.
const Model::Values* findValue(const std::vector<Model::Values>& list, const std::string& id) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const Model::Values& v) { return v.id == id; });
    return found == list.end() ? nullptr : &*found;
}

// Each field with its length first, so no text inside a field can make two different items read alike.
void appendField(std::string& key, const std::string& field) {
    // "ab" becomes "2:ab_". The pair "a_", "b" gives "2:a__1:b_" while "a", "_b" gives
    // "1:a_2:_b_", so text moved across a boundary still changes the key.
    key.append(std::to_string(field.size())).append(":").append(field).append("_");
}

std::string numberText(double number) {
    char buffer[32];
    // 17 significant digits tell any two different finite doubles apart. The longest such text,
    // sign and exponent included, is 24 characters and fits the buffer.
    std::snprintf(buffer, sizeof buffer, "%.17g", number);
    return buffer;
}

void appendOptional(std::string& key, const std::optional<std::string>& field) {
    // The plus keeps a present text "-", written "+-", apart from an absent one, written "-". A
    // present empty text is "+".
    appendField(key, field ? "+" + *field : "-");
}

void appendOptional(std::string& key, const std::optional<double>& field) {
    // Needs no plus, as no number prints as a lone minus.
    appendField(key, field ? numberText(*field) : "-");
}

void appendValues(std::string& key, const std::vector<Model::Values>& list) {
    // The count marks where a list ends. Several lists follow one another in the key, and without
    // it a value moved from the end of one to the start of the next would go unnoticed.
    appendField(key, std::to_string(list.size()));
    for (const auto& v : list) {
        appendField(key, v.id);
        appendOptional(key, v.value);
        appendOptional(key, v.title);
        appendOptional(key, v.min);
        appendOptional(key, v.max);
        appendField(key, v.fractionalCount ? std::to_string(*v.fractionalCount) : "-");
    }
}

Model::Action makeAction(const Model::ModelItem& rowItem, std::vector<Model::Values> values) {
    return Model::Action{.modelId = rowItem.id, .type = rowItem.type, .values = std::move(values)};
}

Model::Values rangeRecord(const Model::ModelItem& rowItem, double lower, double upper) {
    return Model::Values{.id = rowItem.id,
                         .value = rowItem.id,
                         .title = rowItem.title,
                         .min = lower,
                         .max = upper,
                         .fractionalCount = rowItem.slider ? rowItem.slider->fractionalCount : std::nullopt};
}

}  // namespace

const std::vector<Model::TypeFilter>& Model::allTypes() {
    // Built on the first call, in the table's order, and kept for the rest of the program, so the
    // returned reference stays valid.
    static const std::vector<TypeFilter> all = [] {
        std::vector<TypeFilter> types;
        for (const auto& [type, name] : typeNames) types.push_back(type);
        return types;
    }();
    return all;
}

std::string Model::rawValue(TypeFilter type) {
    for (const auto& [candidate, name] : typeNames)
        if (candidate == type) return name;
    // Reached only by a value that has no row in the table.
    return {};
}

std::optional<Model::TypeFilter> Model::typeFilter(const std::string& rawValue) {
    for (const auto& [type, name] : typeNames)
        if (rawValue == name) return type;
    return std::nullopt;
}

// Compares the whole content, where `operator==` looks at the id alone.
bool Model::Values::sameFields(const Values& other) const {
    return id == other.id && value == other.value && title == other.title && min == other.min &&
           max == other.max && fractionalCount == other.fractionalCount;
}

std::string Model::ModelItem::changeKey() const {
    std::string key;
    // Absent fields are written too, as a marker or a default, so each field keeps its place in
    // the key. Keys are meant for comparing, not for reading back.
    appendField(key, id);
    appendField(key, isEnabled ? "true" : "false");
    appendField(key, title);
    appendValues(key, values);
    appendValues(key, selectedValues);
    // An absent bound counts as 0, as the screens store "no bound" and "0" alike.
    appendField(key, numberText(slider ? slider->currentMaxValue.value_or(0) : 0));
    appendField(key, numberText(slider ? slider->currentMinValue.value_or(0) : 0));
    // The range's ends and digits: a range the server narrowed moves the slider's ends and the hints.
    appendOptional(key, slider ? std::optional(slider->minValue) : std::nullopt);
    appendOptional(key, slider ? std::optional(slider->maxValue) : std::nullopt);
    appendField(key, slider && slider->fractionalCount ? std::to_string(*slider->fractionalCount) : "-");
    appendField(key, slider && slider->integerCount ? std::to_string(*slider->integerCount) : "-");
    // These decide which rows are disabled, so a change in them alone must give a new key.
    appendValues(key, unavailableValues);
    return key;
}

std::vector<Model::Entry> Model::checkBoxItems(const ModelItem& item) {
    std::vector<Entry> entries;
    entries.reserve(item.values.size());
    // The rows follow `values` in order and number. A selected or unavailable id that is not among
    // them gets no row.
    for (const auto& v : item.values) {
        entries.push_back(Entry{.id = v.id,
                                .title = v.title.value_or(""),
                                .isDisabled = containsId(item.unavailableValues, v.id),
                                .isOn = containsId(item.selectedValues, v.id)});
    }
    return entries;
}

std::optional<int> Model::chosenRadioIndex(const ModelItem& item) {
    // Only the first selected value counts, as a radio group has one choice; further ones are
    // ignored.
    if (item.selectedValues.empty()) return std::nullopt;
    const auto& chosen = item.selectedValues.front().id;
    for (std::size_t i = 0; i < item.values.size(); ++i)
        if (item.values[i].id == chosen) return int(i);
    return std::nullopt;
}

std::vector<Model::Entry> Model::radioItems(const ModelItem& item) {
    const auto chosen = chosenRadioIndex(item);
    std::vector<Entry> entries;
    entries.reserve(item.values.size());
    for (std::size_t i = 0; i < item.values.size(); ++i) {
        const auto& v = item.values[i];
        // The row is marked by index, not by id, so at most one is on. With the ids a, b, a and a
        // chosen, only row 0 is marked.
        entries.push_back(Entry{.id = v.id,
                                .title = v.title.value_or(""),
                                .isDisabled = containsId(item.unavailableValues, v.id),
                                .isOn = chosen && *chosen == int(i)});
    }
    return entries;
}

std::vector<Model::Entry> Model::toggleItems(const ModelItem& item) {
    std::vector<Entry> entries;
    entries.reserve(item.values.size());
    for (const auto& v : item.values) {
        bool isOn = false;
        if (const auto* selected = findValue(item.selectedValues, v.id)) {
            isOn = true;
            // Being selected normally means on. A single switch may also be selected with a value,
            // and then exactly "false" means off: "true" or no value is on, "false" is off.
            if (item.type == TypeFilter::toggleSingle && selected->value) isOn = *selected->value != "false";
        }
        entries.push_back(Entry{.id = v.id,
                                .title = v.title.value_or(""),
                                .isDisabled = containsId(item.unavailableValues, v.id),
                                .isOn = isOn});
    }
    return entries;
}

std::string Model::valueText(const ModelItem& item) {
    if (item.selectedValues.empty()) return "";
    return item.selectedValues.front().value.value_or("");
}

bool Model::isChosen(const ModelItem& item) {
    // A range keeps its choice in the slider's current bounds, not in `selectedValues`. Presence
    // is tested, not the number, so a chosen bound of 0 counts.
    if (item.type == TypeFilter::range)
        return item.slider && (item.slider->currentMinValue || item.slider->currentMaxValue);
    return !item.selectedValues.empty();
}

// The pointer leads into `items`, so it must not outlive that list or a change to it. Null means
// the parameter is not listed.
const Model::ModelItem* Model::currentItem(const std::vector<ModelItem>& items, const std::string& id) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const ModelItem& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

Model::Values Model::singleRecord(const ModelItem& rowItem) {
    return Values{.id = rowItem.id, .value = "true", .title = rowItem.title};
}

std::optional<Model::Action> Model::checkBoxAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                   const std::vector<Entry>& entries) {
    // A single check box stands for the parameter itself, so its record is made from the row's
    // item without a lookup. No entries counts as unchecked and gives an empty list, which clears
    // the choice.
    if (rowItem.type == TypeFilter::checkboxSingle) {
        const bool checked = !entries.empty() && entries.front().isOn;
        return makeAction(rowItem, checked ? std::vector<Values>{singleRecord(rowItem)} : std::vector<Values>{});
    }
    const auto* current = currentItem(items, rowItem.id);
    if (!current) return std::nullopt;
    std::vector<Values> chosen;
    for (const auto& entry : entries) {
        if (!entry.isOn) continue;
        // The values are copied from the current item, so their titles and numbers are up to date,
        // and an entry whose id has gone is dropped. With a and c on and only a and b current, the
        // record holds a alone.
        if (const auto* v = findValue(current->values, entry.id)) chosen.push_back(*v);
    }
    return makeAction(rowItem, std::move(chosen));
}

std::optional<Model::Action> Model::radioAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                const std::string& tappedId) {
    const auto* current = currentItem(items, rowItem.id);
    if (!current) return std::nullopt;
    const auto* v = findValue(current->values, tappedId);
    if (!v) return std::nullopt;
    // The record holds just the tapped value, which replaces the earlier one. Tapping the row
    // already chosen gives a record too.
    return makeAction(rowItem, {*v});
}

std::optional<Model::Action> Model::valueAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                const std::string& text) {
    const std::string value = typedValue(text);
    // Only clearing consults the current list, to avoid reporting a change when nothing was
    // chosen. Any other text is recorded even if it equals the present value.
    if (value.empty()) {
        const auto* current = currentItem(items, rowItem.id);
        if (!current || current->selectedValues.empty()) return std::nullopt;
        return makeAction(rowItem, {});
    }
    return makeAction(rowItem, {Values{.id = rowItem.id, .value = value, .title = rowItem.title}});
}

std::string Model::typedValue(const std::string& text) {
    std::string value = text;
    std::replace(value.begin(), value.end(), ',', '.');
    // The end is trimmed before the start is filled, so a lone "," becomes "." and then "". The
    // other way round it would become "0." and then "0", a value nobody typed.
    if (value.ends_with('.')) value.pop_back();
    if (value.starts_with('.')) value.insert(0, "0");
    return value;
}

std::optional<Model::Action> Model::rangeLowerAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                     double lower) {
    return rangeAction(rowItem, items, lower, true);
}

std::optional<Model::Action> Model::rangeUpperAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                     double upper) {
    return rangeAction(rowItem, items, upper, false);
}

// The moved bound against the one chosen now (or the slider's end); the other bound as chosen or at its end.
std::optional<Model::Action> Model::rangeAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                double moved, bool isLower) {
    // The chosen bounds come from the current item, and the ends that stand in for absent ones
    // from the row's own slider. With ends 0 and 100, a chosen maximum of 80 and the lower bound
    // moved to 20, `lower` is 20, `upper` 80 and `present` 0, so the record reads 20 to 80.
    const auto* current = currentItem(items, rowItem.id);
    if (!current || !rowItem.slider) return std::nullopt;
    const auto& chosen = current->slider;
    const auto chosenMin = chosen ? chosen->currentMinValue : std::nullopt;
    const auto chosenMax = chosen ? chosen->currentMaxValue : std::nullopt;
    const double lower = isLower ? moved : chosenMin.value_or(rowItem.slider->minValue);
    const double upper = isLower ? chosenMax.value_or(rowItem.slider->maxValue) : moved;
    const double present = isLower ? chosenMin.value_or(rowItem.slider->minValue)
                                   : chosenMax.value_or(rowItem.slider->maxValue);
    // A handle released where it stood changes nothing, and with no bound chosen that place is the
    // slider's end. A bound moved back to the end from elsewhere is still a change, and is
    // recorded as the end's number.
    if (moved == present) return std::nullopt;
    auto action = makeAction(rowItem, {rangeRecord(rowItem, lower, upper)});
    // The bounds travel twice, in the single record and on the action itself, and both must agree.
    action.minValue = lower;
    action.maxValue = upper;
    return action;
}

std::optional<Model::Action> Model::toggleAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                 const std::vector<Entry>& entries, int tappedIndex) {
    if (rowItem.type == TypeFilter::toggleSingle) {
        // The entries show the state before the tap, so a switch that was on is now off and gives
        // an empty list. No entries counts as off, and the tap turns it on.
        const bool wasOn = !entries.empty() && entries.front().isOn;
        return makeAction(rowItem, wasOn ? std::vector<Values>{} : std::vector<Values>{singleRecord(rowItem)});
    }
    const auto* current = currentItem(items, rowItem.id);
    // An index outside the entries would match no row below, and the unchanged choice would be
    // reported as a change.
    if (!current || tappedIndex < 0 || std::size_t(tappedIndex) >= entries.size()) return std::nullopt;
    std::vector<Values> chosen;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Only the tapped switch is flipped; the others keep their state. With on, off, on, a tap
        // at index 1 records all three, and a tap at index 0 records only the third.
        const bool isOn = int(i) == tappedIndex ? !entries[i].isOn : entries[i].isOn;
        if (!isOn) continue;
        if (const auto* v = findValue(current->values, entries[i].id)) chosen.push_back(*v);
    }
    return makeAction(rowItem, std::move(chosen));
}
