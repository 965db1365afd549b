/*
 * Builds the JSON that tests hand to the fake network and reads back the filter choice a recorded
 * request carried. Answers come from the models' own toJson() and requests go through fromJson(),
 * so a test compares model values and not raw JSON. A typical check passes a request to
 * sentFilters() and its result to describe(), which makes short strings that are easy to compare.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/tests/FilterSamples.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Halden/Endpoint.h"

// The server's answers and the requests' bodies as the fake network sees them.
namespace filter_answers {

inline corvel::Json filtersAnswer(std::vector<corvel::ProductFilter> filters,
                                  std::vector<corvel::ProductFilter> unavailable = {}) {
    return corvel::ProductFilterModel{.filters = std::move(filters), .unavailableFilters = std::move(unavailable)}.toJson();
}

// Answers a list request with one page that is also the last, so a reader has no reason to ask for
// more. Any type with toJson() will do.
template <class T>
corvel::Json pageAnswer(const std::vector<T>& items, std::optional<std::int64_t> productsCount = std::nullopt) {
    corvel::Json list = corvel::Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    corvel::Json page{{"items", list}, {"isLastPage", true}};
    // Without a count the key is left out altogether, not sent as null.
    if (productsCount) page["productsCount"] = *productsCount;
    return page;
}

inline corvel::ProductCategory category(std::string id, std::string title) {
    return corvel::ProductCategory{.id = std::move(id), .title = std::move(title), .image = std::nullopt};
}

// A set as the server stores it, with no rename under way; a test that needs one sets newName on
// its copy.
inline corvel::UserProductFilter set(std::string name, std::vector<corvel::ProductFilterShort> values = {},
                                     std::string categoryId = "cat-1") {
    return corvel::UserProductFilter{
        .name = std::move(name), .categoryId = std::move(categoryId), .values = std::move(values), .newName = std::nullopt};
}

// The choice a filter or category request carried; none when it carried none.
inline std::optional<std::vector<corvel::ProductFilterShort>> sentFilters(const halden::Endpoint& endpoint) {
    // Each level is checked before the next is read. A request without filters gives nullopt,
    // while an empty filter array gives an empty list, so tests can tell the two apart.
    if (!endpoint.body || !endpoint.body->contains("query") || !(*endpoint.body)["query"].contains("filters"))
        return std::nullopt;
    std::vector<corvel::ProductFilterShort> filters;
    // An entry that cannot be read as a filter is skipped, so the result can be shorter than the
    // array sent.
    for (const auto& entry : (*endpoint.body)["query"]["filters"])
        if (auto read = corvel::ProductFilterShort::fromJson(entry)) filters.push_back(std::move(read).value());
    return filters;
}

// Each entry as "id=value,value" with the bounds of a range as "min..max".
inline std::vector<std::string> describe(const std::vector<corvel::ProductFilterShort>& filters) {
    std::vector<std::string> lines;
    for (const auto& entry : filters) {
        std::string line = entry.id.value_or("?") + "=";
        for (const auto& v : entry.values.value_or(std::vector<corvel::ProductFilterValue>{})) {
            // Bounds are cut to whole numbers and a missing one reads as 0: 200 and 900 give
            // "200..900", and a minimum of 12.5 alone gives "12..0".
            if (v.min || v.max) line += std::to_string(int(v.min.value_or(0))) + ".." + std::to_string(int(v.max.value_or(0)));
            // The colon appears only after bounds: 10 and 20 with the value "price" read
            // "10..20:price".
            if (v.value) line += (v.min || v.max ? ":" : "") + *v.value;
            line += ",";
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace filter_answers
