#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Decimal.h"

namespace corvel {

// A unit in which a product is counted. `count` is the unit's size: how much of the product's quantity one such unit
// makes; read from the server it is never below 1.
struct MeasureUnit {
    std::string id;
    std::optional<std::string> pluralTitle;
    std::string shortTitle;
    Decimal count;

    static MappingResult<MeasureUnit> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
