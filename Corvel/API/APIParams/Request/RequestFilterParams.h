#pragma once

#include <optional>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// A query for the accounts by which the customer may filter requests.
struct RequestFilterParams {
    std::optional<std::vector<ObjectListCondition>> conditions{};

    // Never fails; reads nothing: the conditions become an empty list.
    static MappingResult<RequestFilterParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
