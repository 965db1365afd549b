#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A title and a text value shown as a pair: product properties, order files, order history lines.
struct TitledValue {
    std::string title;
    std::string value;

    static MappingResult<TitledValue> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
