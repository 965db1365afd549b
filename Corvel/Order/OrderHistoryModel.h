#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// One change in an order's history; `date` is seconds since 1970.
struct OrderHistoryModel {
    std::optional<double> date{};
    std::optional<std::string> changes{};

    static MappingResult<OrderHistoryModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
