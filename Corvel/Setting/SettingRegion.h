#pragma once

#include <cstdint>
#include <string>

#include "Corvel/Account/Region.h"
#include "Corvel/Common/Codecs.h"

namespace corvel {

// A region that the customer may choose, with its phone and time offset. `objectId` holds the whole region.
struct SettingRegion {
    Region objectId;
    std::string phone;
    std::int64_t timeOffset = 0;

    static MappingResult<SettingRegion> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
