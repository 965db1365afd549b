/*
 * Builds catalogue values and the JSON that a server would send for them, so tests can state just
 * the fields they care about. Single-value helpers fill in the remaining fields, and the list
 * helpers turn such values into answers through their own toJson().
 */
#pragma once

#include <string>
#include <vector>

#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Products/ProductShort.h"
#include "Corvel/Promontion/Promotion.h"

// Server answers for the catalogue's tests over the fake network.
namespace catalog_answers {

// Leaving out the image gives a category without one.
inline corvel::ProductCategory category(std::string id, std::string title, bool hasChilds,
                                        std::optional<std::string> image = std::nullopt) {
    return corvel::ProductCategory{.id = std::move(id), .title = std::move(title), .image = std::move(image),
                                   .hasChilds = hasChilds};
}

// A bare array with the order of the list kept; an empty list gives an empty array, not null.
inline corvel::Json categories(const std::vector<corvel::ProductCategory>& list) {
    corvel::Json items = corvel::Json::array();
    for (const auto& item : list) items.push_back(item.toJson());
    return items;
}

// Works for any type with a toJson() method. The caller states whether the page is the last, as it
// is not worked out from the list.
template <class T>
corvel::Json page(const std::vector<T>& list, bool isLastPage, std::optional<std::int64_t> count = std::nullopt) {
    corvel::Json items = corvel::Json::array();
    for (const auto& item : list) items.push_back(item.toJson());
    corvel::Json answer{{"items", items}, {"isLastPage", isLastPage}};
    // Without a count the key is left out altogether, which differs from sending zero.
    if (count) answer["productsCount"] = *count;
    return answer;
}

// Has neither image, promotion nor label, and is measured in single pieces, so a test sees a plain
// product unless it changes the result.
inline corvel::ProductShort product(std::string id, std::string title, std::int64_t price = 45990) {
    return corvel::ProductShort{
        .id = std::move(id), .title = std::move(title), .image = std::nullopt, .price = price,
        .measureUnit = corvel::MeasureUnit{.id = "pcs", .pluralTitle = std::nullopt, .shortTitle = "шт",
                                           .count = corvel::Decimal(1)},
        .promotion = std::nullopt, .promotional = false, .label = std::nullopt};
}

// Fields other than the id and title keep their defaults.
inline corvel::Promotion promotion(std::string id, std::string title) {
    corvel::Promotion promotion;
    promotion.id = std::move(id);
    promotion.title = std::move(title);
    return promotion;
}

// Numbers run from `from` up to but not including from + count: products(3, 2) gives p3 and p4. A
// count of zero or less gives an empty list, and adjoining ranges give pages without shared ids.
inline std::vector<corvel::ProductShort> products(int from, int count) {
    std::vector<corvel::ProductShort> list;
    for (int i = from; i < from + count; ++i) list.push_back(product("p" + std::to_string(i), "Товар " + std::to_string(i)));
    return list;
}

}  // namespace catalog_answers
