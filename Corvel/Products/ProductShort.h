#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/EnumStrings.h"
#include "Corvel/Products/LabelModel.h"
#include "Corvel/Products/MeasureUnit.h"
#include "Corvel/Products/ProductPromotion.h"

namespace corvel {

// A product as every list shows it: catalogue and search results, favourites, cart lines, request lines. Prices are
// whole kopecks; `image` is a path relative to the server's file address.
struct ProductShort {
    // The properties by which product lists are sorted, as a list query's sort carries them.
    enum class SortableField { title, price, promontion };

    std::string id;
    std::string title;
    std::optional<std::string> image;
    std::optional<std::int64_t> price;
    std::optional<MeasureUnit> measureUnit;
    std::optional<ProductPromotion> promotion;
    std::optional<bool> promotional;
    std::optional<LabelModel> label;

    static MappingResult<ProductShort> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

template <>
inline constexpr auto enumStrings<ProductShort::SortableField> = EnumTable<ProductShort::SortableField, 3>{{
    {ProductShort::SortableField::title, "title"},
    {ProductShort::SortableField::price, "price"},
    {ProductShort::SortableField::promontion, "promontion"},
}};

}  // namespace corvel
