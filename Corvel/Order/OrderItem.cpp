/*
 * Reads and writes one order line through a single declaration in which only the product text is
 * required.
 */
#include "Corvel/Order/OrderItem.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// `price` is an integer count of kopecks, so 1250 stands for 12 roubles 50 kopecks, while
// `quantity` is a Decimal.
const auto& orderItemMapping() {
    static const auto declaration = mapping<OrderItem>(           //
        field(&OrderItem::product, "product", required),          //
        field(&OrderItem::measureUnit, "measureUnit", optional),  //
        field(&OrderItem::quantity, "quantity", optional),        //
        field(&OrderItem::status, "status", optional),            //
        field(&OrderItem::price, "price", optional),              //
        field(&OrderItem::shippingDate, "shippingDate", optional));
    return declaration;
}

}  // namespace

MappingResult<OrderItem> OrderItem::fromJson(const Json& object) {
    return orderItemMapping().read(object);
}

Json OrderItem::toJson(const WriteOptions& options) const {
    return orderItemMapping().write(*this, options);
}

}  // namespace corvel
