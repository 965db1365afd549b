#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// A query for a page of promotions. The server takes no sort for them.
struct PromotionListParams {
    std::optional<std::string> lastFetchedId{};
    std::optional<ObjectListSort> sort{};

    // Never fails; reads only "lastFetchedId".
    static MappingResult<PromotionListParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
