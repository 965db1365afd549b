#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A text that the server delivers by id; the registration screen shows it.
struct PDAModel {
    std::string pdaText;

    static MappingResult<PDAModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
