#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A query for the filters offered in a category under the current choice.
struct FilterProductParams {
    std::optional<std::string> parentId{};
    std::optional<std::vector<ProductFilterShort>> filter{};

    // Never fails; reads only "parentId".
    static MappingResult<FilterProductParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
