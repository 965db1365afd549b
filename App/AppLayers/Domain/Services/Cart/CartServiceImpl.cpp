#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"

#include "Halden/Gateways/CartAPIGateway.h"

rx::Completable CartServiceImpl::getCart() { return publish(dp.cartAPI->getCart()); }

rx::Completable CartServiceImpl::addCartItem(const std::string& productId, const corvel::Decimal& quantity) {
    return publish(dp.cartAPI->addCartItem(productId, quantity));
}

rx::Completable CartServiceImpl::removeCartItem(const std::string& productId) {
    return publish(dp.cartAPI->removeCartItem(productId));
}

rx::Completable CartServiceImpl::publish(const rx::Single<std::optional<corvel::Cart>>& answer) const {
    // The relay is a shared handle: holding it keeps no service alive.
    return answer
        .doOnSuccess([relay = cartRelay](const std::optional<corvel::Cart>& cart) {
            relay.accept(cart.value_or(corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0}));
        })
        .asCompletable();
}
