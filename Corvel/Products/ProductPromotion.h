#pragma once

#include <cstdint>
#include <optional>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The promotional part of a product: the price before the promotion in kopecks, and its end in seconds since 1970.
struct ProductPromotion {
    std::optional<std::int64_t> oldPrice;
    std::optional<std::int64_t> endDate;

    static MappingResult<ProductPromotion> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
