#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// Reads a double from a JSON number or from a string that is, as a whole, a floating-point literal with "." as the
// separator; writes it as its shortest text that reads back to the same double ("55.75", "37.0").
struct DoubleTransform {
    std::optional<double> fromJson(const Json* value) const;
    std::optional<std::string> toJson(const std::optional<double>& value) const;
};

}  // namespace corvel
