#pragma once

#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A new saved filter set of a category; sent as its writing.
struct CreateFilterParams {
    std::string categoryId;
    std::string name;
    std::vector<ProductFilterShort> values;

    static MappingResult<CreateFilterParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
