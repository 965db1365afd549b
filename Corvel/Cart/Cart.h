#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Corvel/Cart/CartItem.h"
#include "Corvel/Common/Codecs.h"
#include "Corvel/Products/ProductShort.h"

namespace corvel {

// The customer's cart as the server answers every cart operation: the lines, the total price in whole kopecks and
// the products suggested beside it. The empty cart has no lines, a total of 0 and no suggestions.
struct Cart {
    std::vector<CartItem> items{};
    std::optional<std::vector<ProductShort>> suggestions{};
    std::optional<std::int64_t> totalPrice{};

    static MappingResult<Cart> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
