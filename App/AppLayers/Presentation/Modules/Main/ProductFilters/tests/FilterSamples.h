/*
 * Supplies server filters small enough to predict by hand, covering lists with values, controls
 * without them, a range and a typed value. Every call builds a new object, so a test can alter its
 * copy without touching another test. allFilters() acts as the server's whole answer, and entry()
 * builds the short form in which a choice is sent or stored.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Filter/ProductFilter.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/ProductFilterShort.h"

// Server filters of one category, one of each kind, that this area's tests share.
namespace product_filter_samples {

using corvel::ProductFilter;
using corvel::ProductFilterShort;
using corvel::ProductFilterValue;
using Type = ProductFilter::FilterType;

// Leaves bounds and digit counts unset; price() and width() fill in theirs afterwards. The type is
// optional so that a filter of no known kind can be built too.
inline ProductFilter filter(std::string id, std::string title, std::optional<Type> type,
                            std::optional<std::vector<ProductFilterValue>> values = std::nullopt) {
    return ProductFilter{.id = std::move(id), .title = std::move(title), .type = type, .values = std::move(values),
                         .min = std::nullopt, .max = std::nullopt, .fractionalCount = std::nullopt, .integerCount = std::nullopt};
}

// Takes the value first and the title second, the reverse of the struct's order. Both are strings,
// so swapped arguments would still compile.
inline ProductFilterValue offered(std::string value, std::string title) {
    return ProductFilterValue{.title = std::move(title), .value = std::move(value)};
}

inline ProductFilter brand() {
    return filter("brand", "Бренд", Type::checkbox, std::vector{offered("knauf", "Knauf"), offered("volma", "Волма")});
}
// Offers a value with the same id as a brand's, so that chosen values of the two must not collide.
inline ProductFilter maker() {
    return filter("maker", "Производитель", Type::checkbox, std::vector{offered("knauf", "Knauf"), offered("ceresit", "Ceresit")});
}
inline ProductFilter color() {
    return filter("color", "Цвет", Type::radiogroup, std::vector{offered("white", "Белый"), offered("grey", "Серый")});
}
inline ProductFilter price() {
    auto f = filter("price", "Цена, ₽", Type::range);
    f.min = 100;
    f.max = 5000;
    // Zero fraction digits make a chip read "от 200 до 900"; with none given it would read "от
    // 200.0 до 900.0".
    f.fractionalCount = 0;
    return f;
}
inline ProductFilter width() {
    auto f = filter("width", "Ширина, мм", Type::value);
    f.integerCount = 4;
    f.fractionalCount = 1;
    return f;
}
// Has a value list, so it stays a list of switches. delivery() has none and becomes a single
// switch.
inline ProductFilter promotional() {
    return filter("promotional", "Только акции", Type::toggle, std::vector{offered("true", "Акция")});
}
// Without values the control has a single record keyed by the filter's own id, "inStock".
inline ProductFilter inStock() {
    return filter("inStock", "В наличии", Type::checkbox);
}
inline ProductFilter delivery() {
    return filter("delivery", "С доставкой", Type::toggle);
}

// The order matters to anyone who picks a filter by position: brand is at 0 and price at 3.
inline std::vector<ProductFilter> allFilters() {
    return {brand(), maker(), color(), price(), width(), promotional(), inStock(), delivery()};
}

// The value list is always set, even when empty; an empty one names a filter but chooses nothing
// in it.
inline ProductFilterShort entry(std::string id, std::vector<ProductFilterValue> values) {
    return ProductFilterShort{.id = std::move(id), .values = std::move(values)};
}

}  // namespace product_filter_samples
