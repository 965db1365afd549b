#pragma once

#include <optional>

#include "Corvel/API/APIParams/ObjectList/ObjectOffsetId.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// The page offset of a list query.
struct ObjectListPageQuery {
    std::optional<ObjectOffsetId> offsetId{};

    static MappingResult<ObjectListPageQuery> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
