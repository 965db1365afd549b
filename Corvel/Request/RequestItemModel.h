#pragma once

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Products/ProductShort.h"

namespace corvel {

// One line of a request: a product and its quantity in the product's measure unit.
struct RequestItemModel {
    Decimal quantity;
    ProductShort product;

    static MappingResult<RequestItemModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
