#pragma once

#include <optional>
#include <string>
#include <vector>

// What the filter container shares with the filter screens, free of any view: the kinds of parameters, the
// parameters as the screens hand them in, the entries each control shows, and the rules by which a customer's
// touch on a control becomes a change record. The screens store each change and feed a new list; the container
// never changes a choice by itself.
struct FilterContainerModel {
    enum class TypeFilter { checkbox, radiogroup, value, range, toggle, checkboxSingle, toggleSingle };

    static const std::vector<TypeFilter>& allTypes();
    static std::string rawValue(TypeFilter type);
    // Exactly the seven raw values; anything else is none.
    static std::optional<TypeFilter> typeFilter(const std::string& rawValue);

    // One value of a parameter, or one chosen value.
    struct Values {
        std::string id{};
        std::optional<std::string> value{};
        std::optional<std::string> title{};
        std::optional<double> min{};
        std::optional<double> max{};
        std::optional<int> fractionalCount{};

        // Values are the same value when their ids are.
        bool operator==(const Values& other) const { return id == other.id; }
        bool sameFields(const Values& other) const;
    };

    struct Slider {
        double minValue = 0;
        double maxValue = 0;
        std::optional<double> currentMinValue{};
        std::optional<double> currentMaxValue{};
        std::optional<int> fractionalCount{};
        std::optional<int> integerCount{};

        bool operator==(const Slider&) const = default;
    };

    struct ValueTypeParameter {
        int integerCount = 0;
        int fractionCount = 0;

        bool operator==(const ValueTypeParameter&) const = default;
    };

    struct ModelItem {
        std::string id{};
        TypeFilter type = TypeFilter::checkbox;
        std::string title{};
        std::vector<Values> values{};
        std::vector<Values> selectedValues{};
        std::optional<Slider> slider{};
        std::optional<ValueTypeParameter> valueTypeParameter{};
        bool isEnabled = true;
        std::vector<Values> unavailableValues{};

        // Equal keys: the row shows the item as it is. Every field a row shows counts, the title, the values and
        // a range's ends and digits included, so a renamed parameter, a new list of choices or a narrowed range
        // is redrawn.
        std::string changeKey() const;
    };

    // One change made by the customer: the complete new choice of one parameter.
    struct Action {
        std::string modelId{};
        TypeFilter type = TypeFilter::checkbox;
        std::vector<Values> values{};
        std::optional<double> minValue{};
        std::optional<double> maxValue{};
    };

    // One row of a check-box, radio or switch list.
    struct Entry {
        std::string id{};
        std::string title{};
        bool isDisabled = false;
        bool isOn = false;

        bool operator==(const Entry&) const = default;
    };

    // Entries of the controls.
    static std::vector<Entry> checkBoxItems(const ModelItem& item);
    // `isOn` marks the chosen row.
    static std::vector<Entry> radioItems(const ModelItem& item);
    // The row of the first chosen value, when it is among the values.
    static std::optional<int> chosenRadioIndex(const ModelItem& item);
    static std::vector<Entry> toggleItems(const ModelItem& item);
    // The text of a value input: the first chosen value's, or "".
    static std::string valueText(const ModelItem& item);
    // Something is chosen: the row shows its dot.
    static bool isChosen(const ModelItem& item);

    // The first item of `items` with `id`.
    static const ModelItem* currentItem(const std::vector<ModelItem>& items, const std::string& id);

    // Change rules. `rowItem` is the item the row was built for, `items` the list the container shows now; none
    // means the touch changes nothing.
    // The list's entries after the tap, in list order (check boxes and the single check box).
    static std::optional<Action> checkBoxAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                const std::vector<Entry>& entries);
    // The value behind the tapped row, found by its id: the row list may be older than the values.
    static std::optional<Action> radioAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                             const std::string& tappedId);
    // The text when editing ends, as `typedValue` reads it; an empty text clears the choice, and is no change
    // while nothing is chosen.
    static std::optional<Action> valueAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                             const std::string& text);
    // A typed number as it is sent: a decimal comma as a point, a separator at the end dropped ("12," is 12) and
    // one at the start read after a 0 (",5" is 0.5); a separator alone is no value ("").
    static std::string typedValue(const std::string& text);
    static std::optional<Action> rangeLowerAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                  double lower);
    static std::optional<Action> rangeUpperAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                                  double upper);
    // `entries` are the switches as the container last knew them, before the tap at `tappedIndex`.
    static std::optional<Action> toggleAction(const ModelItem& rowItem, const std::vector<ModelItem>& items,
                                              const std::vector<Entry>& entries, int tappedIndex);

    // The record of a single check box or switch that is on.
    static Values singleRecord(const ModelItem& rowItem);

private:
    static std::optional<Action> rangeAction(const ModelItem& rowItem, const std::vector<ModelItem>& items, double moved,
                                             bool isLower);
};
