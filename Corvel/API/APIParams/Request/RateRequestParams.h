#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// The customer's rating of a completed request, with an optional comment.
struct RateRequestParams {
    std::string requestId;
    std::int64_t rating = 0;
    std::optional<std::string> comment{};

    Json encode() const;
};

}  // namespace corvel
