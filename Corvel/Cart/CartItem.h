#pragma once

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/ProductShort.h"

namespace corvel {

// One cart line: a product and its quantity in the product's measure unit. The line can be ordered only when both
// flags are true; `isAvailableRegion` is false when the product is not sold in the customer's current region.
struct CartItem {
    ProductShort product;
    Decimal quantity;
    bool isAvailable = false;
    bool isAvailableRegion = false;

    static MappingResult<CartItem> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
