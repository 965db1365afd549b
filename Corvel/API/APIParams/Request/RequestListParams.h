#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// A query for a page of requests, or for one request by its id.
struct RequestListParams {
    std::optional<std::string> lastFetchedId{};
    std::optional<ObjectListSort> sort{};
    std::vector<ObjectListCondition> conditions{};

    // Never fails; reads only "lastFetchedId".
    static MappingResult<RequestListParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
