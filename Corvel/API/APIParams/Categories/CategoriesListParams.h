#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A query for the sub-categories of a category (the top of the tree without one).
struct CategoriesListParams {
    std::optional<std::string> parentId{};
    std::optional<std::vector<ProductFilterShort>> filter{};

    // Never fails; reads only "parentId" and "filters".
    static MappingResult<CategoriesListParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
