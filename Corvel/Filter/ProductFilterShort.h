#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterValue.h"

namespace corvel {

// One chosen filter: the id of the filter chosen from and the chosen values. A choice is a list of these.
struct ProductFilterShort {
    std::optional<std::string> id{};
    std::optional<std::vector<ProductFilterValue>> values{};

    static MappingResult<ProductFilterShort> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    friend bool operator==(const ProductFilterShort&, const ProductFilterShort&) = default;
};

}  // namespace corvel
