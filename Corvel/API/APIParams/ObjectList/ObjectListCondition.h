#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// One filter condition of a list query: a property, its values and an operator ("=", "LIKE", "IN"). The values are
// plain strings or reference objects {"id": ..., "type": ...} (referenceJson()).
struct ObjectListCondition {
    std::optional<std::string> property{};
    std::optional<std::vector<Json>> value{};
    std::optional<std::string> comparisonOperator{};

    static MappingResult<ObjectListCondition> fromJson(const Json& object);
    // Always writes all three keys: an absent one as null.
    Json toJson(const WriteOptions& options = {}) const;
};

// A reference to another record by its id and type name, as condition values carry it.
Json referenceJson(const std::string& id, const std::string& type);

}  // namespace corvel
