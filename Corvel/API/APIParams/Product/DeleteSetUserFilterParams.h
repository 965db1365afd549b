#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The saved filter set to delete, named by its name and its category; sent as its writing.
struct DeleteSetUserFilterParams {
    std::string name;
    std::string categoryId;

    static MappingResult<DeleteSetUserFilterParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
