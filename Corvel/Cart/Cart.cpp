/*
 * Maps the cart to and from JSON, with its lines and suggestions as nested lists.
 */
#include "Corvel/Cart/Cart.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& cartMapping() {
    // The key of items is the singular "cartItem", although the value is a list.
    static const auto declaration = mapping<Cart>(         //
        field(&Cart::items, "cartItem", required),         //
        field(&Cart::totalPrice, "totalPrice", optional),  //
        field(&Cart::suggestions, "suggestions", optional));
    return declaration;
}

}  // namespace

MappingResult<Cart> Cart::fromJson(const Json& object) {
    return cartMapping().read(object);
}

Json Cart::toJson(const WriteOptions& options) const {
    return cartMapping().write(*this, options);
}

}  // namespace corvel
