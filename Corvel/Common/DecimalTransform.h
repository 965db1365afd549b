#pragma once

#include <optional>

#include "Corvel/Common/Decimal.h"
#include "Corvel/Common/Json.h"

namespace corvel {

// Reads a decimal from its decimal text, never through a double: a JSON number by its shortest text (0.1 is exactly
// 0.1), true and false as 1 and 0, a string by the longest number at its start (Decimal::parse).
struct DecimalTransform {
    std::optional<Decimal> fromJson(const Json* value) const;
    // Unchanged: the writing puts the decimal as a JSON number.
    std::optional<Decimal> toJson(const std::optional<Decimal>& value) const { return value; }
};

}  // namespace corvel
