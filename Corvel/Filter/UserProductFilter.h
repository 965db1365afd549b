#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A saved filter set of one category, named by its category and its name; `values` is the saved choice.
struct UserProductFilter {
    std::string name;
    std::string categoryId;
    std::vector<ProductFilterShort> values;
    std::optional<std::string> newName;

    static MappingResult<UserProductFilter> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
