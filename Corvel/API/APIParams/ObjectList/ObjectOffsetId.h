#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The last item already received: its id and type name.
struct ObjectOffsetId {
    std::optional<std::string> id{};
    std::optional<std::string> type{};

    static MappingResult<ObjectOffsetId> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
