#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"

// The current cart, shared by every screen that shows the cart or cart quantities.
class CartService {
public:
    virtual ~CartService() = default;

    // Each puts the cart that the server answers (an empty one for none) into `cartRelay`; a failure leaves it.
    virtual rx::Completable getCart() = 0;
    virtual rx::Completable addCartItem(const std::string& productId, const corvel::Decimal& quantity) = 0;
    virtual rx::Completable removeCartItem(const std::string& productId) = 0;

    // Logout: the cart becomes none, and answers to calls made before no longer reach it.
    virtual void endSession() { cartRelay.accept(std::nullopt); }

    // None until the first answer and after a logout.
    const rx::BehaviorRelay<std::optional<corvel::Cart>> cartRelay{std::nullopt};
};
