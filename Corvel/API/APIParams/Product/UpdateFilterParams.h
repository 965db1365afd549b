#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A change to a saved filter set, named by its current `name` and its category: its choice, its name or both.
// Sent as its writing.
struct UpdateFilterParams {
    std::string name;
    std::string categoryId;
    std::optional<std::string> newName;
    std::vector<ProductFilterShort> values;

    static MappingResult<UpdateFilterParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
