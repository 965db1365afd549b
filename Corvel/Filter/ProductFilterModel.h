#pragma once

#include <optional>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilter.h"

namespace corvel {

// The filters offered for a category under the current choice, in display order, and those the server reports as
// unavailable under that choice.
struct ProductFilterModel {
    std::vector<ProductFilter> filters;
    std::optional<std::vector<ProductFilter>> unavailableFilters;

    static MappingResult<ProductFilterModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
