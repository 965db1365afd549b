#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Order/OrderStatus.h"
#include "Corvel/Products/MeasureUnit.h"

namespace corvel {

// One line of an order: the product as display text, its quantity, price (whole kopecks) and shipping state;
// `shippingDate` is seconds since 1970.
struct OrderItem {
    std::string product;
    std::optional<MeasureUnit> measureUnit{};
    std::optional<Decimal> quantity{};
    std::optional<std::int64_t> price{};
    std::optional<OrderItemStatus> status{};
    std::optional<double> shippingDate{};

    static MappingResult<OrderItem> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
