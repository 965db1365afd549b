#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"

#include "Halden/Gateways/CartAPIGateway.h"
#include "platform/rx/Observable.h"

using corvel::Cart;

namespace {

Cart emptyCart() { return Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0}; }

}  // namespace

rx::Completable CartServiceImpl::getCart() { return send(dp.cartAPI->getCart(), Kind::fetch); }

rx::Completable CartServiceImpl::addCartItem(const std::string& productId, const corvel::Decimal& quantity) {
    return send(dp.cartAPI->addCartItem(productId, quantity), Kind::change);
}

rx::Completable CartServiceImpl::removeCartItem(const std::string& productId) {
    return send(dp.cartAPI->removeCartItem(productId), Kind::change);
}

void CartServiceImpl::cartOrdered() {
    newestShown_ = callsMade_;
    cartRelay.accept(emptyCart());
}

void CartServiceImpl::endSession() {
    ++session_;
    CartService::endSession();
}

rx::Completable CartServiceImpl::send(const rx::Single<std::optional<Cart>>& request, Kind kind) {
    const std::uint64_t call = ++callsMade_;
    const rx::BehaviorRelay<Outcome> outcome{Outcome{}};
    request
        .subscribe(
            [weakSelf = weak_from_this(), call, session = session_, kind, outcome](const std::optional<Cart>& cart) {
                if (const auto self = weakSelf.lock()) self->answered(call, session, kind, cart, outcome);
            },
            [outcome](const rx::Error& error) { outcome.accept(Outcome{.ended = true, .error = error}); })
        .disposed(bag);
    return rx::Completable::create([outcome](rx::CompletableObserver observer) {
        return outcome.asObservable()
            .filter([](const Outcome& ended) { return ended.ended; })
            .take(1)
            .subscribe([observer](const Outcome& ended) {
                if (ended.error)
                    observer.onError(*ended.error);
                else
                    observer.onCompleted();
            });
    });
}

void CartServiceImpl::answered(std::uint64_t call, std::uint64_t session, Kind kind, const std::optional<Cart>& cart,
                               const rx::BehaviorRelay<Outcome>& outcome) {
    if (session == session_) {
        if (!cart && kind == Kind::change) {
            // The server answers a change with the whole cart: without one the cart is asked for, not emptied, and
            // the change ends with that answer.
            getCart()
                .subscribe([outcome] { outcome.accept(Outcome{.ended = true, .error = std::nullopt}); },
                           [outcome](const rx::Error& error) { outcome.accept(Outcome{.ended = true, .error = error}); })
                .disposed(bag);
            return;
        }
        if (call > newestShown_) {
            newestShown_ = call;
            cartRelay.accept(cart.value_or(emptyCart()));
        }
    }
    outcome.accept(Outcome{.ended = true, .error = std::nullopt});
}
