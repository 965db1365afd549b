/*
 * Maps one cart line to and from JSON through a table shared by both directions.
 */
#include "Corvel/Cart/CartItem.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& cartItemMapping() {
    // The member isAvailableRegion goes under the key "isAvailableInRegion". The quantity is a
    // Decimal and passes through the decimal transform, not through double.
    static const auto declaration = mapping<CartItem>(           //
        field(&CartItem::product, "product", required),          //
        field(&CartItem::quantity, "quantity", required),        //
        field(&CartItem::isAvailable, "isAvailable", required),  //
        field(&CartItem::isAvailableRegion, "isAvailableInRegion", required));
    return declaration;
}

}  // namespace

MappingResult<CartItem> CartItem::fromJson(const Json& object) {
    return cartItemMapping().read(object);
}

Json CartItem::toJson(const WriteOptions& options) const {
    return cartItemMapping().write(*this, options);
}

}  // namespace corvel
