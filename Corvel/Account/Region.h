#pragma once

#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// A region, chosen by the customer at registration and in the profile; the current one is stored as JSON text.
struct Region {
    std::string id;
    std::string title;

    static MappingResult<Region> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    friend bool operator==(const Region&, const Region&) = default;
};

}  // namespace corvel
