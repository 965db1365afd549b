#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"

#include "Halden/Gateways/CartAPIGateway.h"

rx::Completable CartServiceImpl::getCart() { return publish(dp.cartAPI->getCart()); }

rx::Completable CartServiceImpl::addCartItem(const std::string& productId, const corvel::Decimal& quantity) {
    return publish(dp.cartAPI->addCartItem(productId, quantity));
}

rx::Completable CartServiceImpl::removeCartItem(const std::string& productId) {
    return publish(dp.cartAPI->removeCartItem(productId));
}

void CartServiceImpl::endSession() {
    ++*session_;
    CartService::endSession();
}

rx::Completable CartServiceImpl::publish(const rx::Single<std::optional<corvel::Cart>>& answer) const {
    // The relay and the counter are shared handles: holding them keeps no service alive.
    return answer
        .doOnSuccess([relay = cartRelay, session = session_, asked = *session_](const std::optional<corvel::Cart>& cart) {
            if (*session != asked) return;
            relay.accept(cart.value_or(corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0}));
        })
        .asCompletable();
}
