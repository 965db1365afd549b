#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// An office of the supplier: in the contacts, the office list and the pickup points. Coordinates are degrees.
struct Office {
    std::string id;
    std::string title;
    std::optional<std::string> workingHours{};
    std::optional<std::string> address{};
    std::optional<std::string> phone{};
    std::optional<std::string> email{};
    std::optional<double> lat{};
    std::optional<double> lon{};

    static MappingResult<Office> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
