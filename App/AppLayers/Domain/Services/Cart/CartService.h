#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"

// The current cart, shared by every screen that shows the cart or cart quantities, and the one way to change
// it. A call, once made, runs to its end however long its caller lives: a screen closed while its change is on
// the way still sees the change reach the server, the shared cart and every other screen. The changes of one
// product go to the server one at a time, in the order asked; while one is on its way, the newest asked for
// waits in place of any older one (the screens' changes set a line's quantity outright), and is not sent at all
// when it asks for the line the change on its way has set. Answers may arrive in any order; the shared cart takes
// only the answer to the newest call, so an older answer never brings back a cart that has moved on. The server
// may apply changes of different products in another order than they were sent, so once their answers come back
// out of that order, the cart is asked for again when no change is on its way any more.
class CartService {
public:
    virtual ~CartService() = default;

    // Each completes once the shared cart holds the answer or a newer one, and fails with the server's error,
    // which leaves the shared cart as it is. Subscribing only listens: disposing does not cancel the call. A change
    // that waited and was replaced ends as the change that replaced it, one not sent as the change before it set
    // its line ends as that one; one still waiting at a logout or an order is never sent and completes. A change
    // answered after a change sent later ends with the cart asked for again.
    virtual rx::Completable getCart() = 0;
    virtual rx::Completable addCartItem(const std::string& productId, const corvel::Decimal& quantity) = 0;
    virtual rx::Completable removeCartItem(const std::string& productId) = 0;

    // Above 0 sets the line's quantity; 0 or less removes the line.
    rx::Completable changeQuantity(const std::string& productId, const corvel::Decimal& quantity) {
        return corvel::Decimal(0) < quantity ? addCartItem(productId, quantity) : removeCartItem(productId);
    }

    // The server has turned the cart into a request asked for in `askedInSession`: the shared cart is empty, and
    // answers to calls made before no longer reach it. Nothing once that session has ended.
    virtual void cartOrdered(std::uint64_t askedInSession) = 0;

    // Logout: the cart becomes none, and answers to calls made before no longer reach it.
    virtual void endSession() { cartRelay.accept(std::nullopt); }
    // Counts the ended sessions: a caller whose answer may come after a logout notes it when it asks.
    virtual std::uint64_t session() const = 0;

    // None until the first answer and after a logout.
    const rx::BehaviorRelay<std::optional<corvel::Cart>> cartRelay{std::nullopt};
};
