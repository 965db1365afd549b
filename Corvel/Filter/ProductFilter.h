#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/EnumStrings.h"
#include "Corvel/Filter/ProductFilterValue.h"

namespace corvel {

// One filter that the server offers for a category. `fractionalCount` and `integerCount` are the digits after and
// before the decimal separator that a typed-in value of this filter takes.
struct ProductFilter {
    // The kind of control a filter gets.
    enum class FilterType {
        checkbox,    // any number of the offered values
        radiogroup,  // one of the offered values
        value,       // a number typed in
        range,       // a lower and an upper bound between min and max
        toggle,      // on or off
    };

    std::string id;
    std::string title;
    std::optional<FilterType> type;
    std::optional<std::vector<ProductFilterValue>> values;
    std::optional<double> min;
    std::optional<double> max;
    std::optional<std::int64_t> fractionalCount;
    std::optional<std::int64_t> integerCount;

    static MappingResult<ProductFilter> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

template <>
inline constexpr auto enumStrings<ProductFilter::FilterType> = EnumTable<ProductFilter::FilterType, 5>{{
    {ProductFilter::FilterType::checkbox, "checkbox"},
    {ProductFilter::FilterType::radiogroup, "radiogroup"},
    {ProductFilter::FilterType::value, "value"},
    {ProductFilter::FilterType::range, "range"},
    {ProductFilter::FilterType::toggle, "toggle"},
}};

}  // namespace corvel
