#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A label shown with a product: its text and its background colour as hexadecimal colour text.
struct LabelModel {
    std::optional<std::string> title;
    std::optional<std::string> color;

    static MappingResult<LabelModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
