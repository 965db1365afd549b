#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"

#include <utility>

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "Halden/Gateways/CartAPIGateway.h"

using corvel::Cart;

namespace {

Cart emptyCart() { return Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0}; }

// The state of a product's line a change sets: its quantity, or none; the server removes a line set to zero.
std::string lineState(const corvel::Decimal& quantity) { return quantity.isZero() ? "" : quantity.toString(); }

}  // namespace

rx::Completable CartServiceImpl::getCart() { return send(dp.cartAPI->getCart(), Kind::fetch); }

rx::Completable CartServiceImpl::addCartItem(const std::string& productId, const corvel::Decimal& quantity) {
    return changes_->change(productId, lineState(quantity), [weakSelf = weak_from_this(), productId, quantity] {
        const auto self = weakSelf.lock();
        return self ? self->send(self->dp.cartAPI->addCartItem(productId, quantity), Kind::change)
                    : rx::Completable::empty();
    });
}

rx::Completable CartServiceImpl::removeCartItem(const std::string& productId) {
    return changes_->change(productId, lineState(0), [weakSelf = weak_from_this(), productId] {
        const auto self = weakSelf.lock();
        return self ? self->send(self->dp.cartAPI->removeCartItem(productId), Kind::change) : rx::Completable::empty();
    });
}

void CartServiceImpl::cartOrdered(std::uint64_t askedInSession) {
    if (askedInSession != session_) return;
    newestShown_ = {callsMade_, callsMade_};
    changesInFlight_.clear();
    // Changes still waiting were asked for the cart that has become the request, and the cart is known.
    changes_->dropWaiting();
    dropFetchAfterChanges();
    cartRelay.accept(emptyCart());
}

void CartServiceImpl::endSession() {
    ++session_;
    changesInFlight_.clear();
    changes_->dropWaiting();
    dropFetchAfterChanges();
    CartService::endSession();
}

rx::Completable CartServiceImpl::send(const rx::Single<std::optional<Cart>>& request, Kind kind) {
    const std::uint64_t call = ++callsMade_;
    Rank rank{call, call};
    if (kind == Kind::change)
        changesInFlight_.insert(call);
    else if (!changesInFlight_.empty())
        rank.first = *changesInFlight_.begin() - 1;
    const auto weakSelf = weak_from_this();
    return callToItsEnd(request
                            .doOnError([weakSelf, call](const rx::Error&) {
                                const auto self = weakSelf.lock();
                                if (!self) return;
                                self->changesInFlight_.erase(call);
                                self->fetchOnceChangesHaveEnded();
                            })
                            .flatMapCompletable([weakSelf, call, rank, session = session_,
                                                 kind](const std::optional<Cart>& cart) {
                                const auto self = weakSelf.lock();
                                return self ? self->answered(call, rank, session, kind, cart) : rx::Completable::empty();
                            }),
                        bag);
}

rx::Completable CartServiceImpl::answered(std::uint64_t call, const Rank& rank, std::uint64_t session, Kind kind,
                                          const std::optional<Cart>& cart) {
    const bool wasOnItsWay = changesInFlight_.erase(call) > 0;
    if (session != session_) return rx::Completable::empty();
    // The server answers a change with the whole cart: without one the cart is asked for, not emptied, and the
    // change ends with that answer; a fetch due once the changes on their way have ended serves as well.
    if (!cart && kind == Kind::change) return fetchAfterChanges_ ? fetchAfterChanges() : getCart();
    if (rank > newestShown_) {
        newestShown_ = rank;
        cartRelay.accept(cart.value_or(emptyCart()));
        fetchOnceChangesHaveEnded();
        return rx::Completable::empty();
    }
    // A change sent later has answered first. The server may have applied that one first too, and then its cart,
    // the one shown, lacks this change: the cart is asked for again, and this change ends with that answer.
    if (wasOnItsWay) return fetchAfterChanges();
    return rx::Completable::empty();
}

rx::Completable CartServiceImpl::fetchAfterChanges() {
    if (!fetchAfterChanges_) fetchAfterChanges_.emplace();
    const rx::Completable fetched = fetchAfterChanges_->listen().asCompletable();
    fetchOnceChangesHaveEnded();
    return fetched;
}

void CartServiceImpl::fetchOnceChangesHaveEnded() {
    // A fetch sent while a change is on its way may be served before it, and would rank below its answer.
    if (!fetchAfterChanges_ || !changesInFlight_.empty()) return;
    const CallEnding<rx::Unit> ending = *std::exchange(fetchAfterChanges_, std::nullopt);
    getCart()
        .subscribe([ending] { ending.succeed(rx::Unit{}); }, [ending](const rx::Error& error) { ending.fail(error); })
        .disposed(bag);
}

void CartServiceImpl::dropFetchAfterChanges() {
    if (const auto ending = std::exchange(fetchAfterChanges_, std::nullopt)) ending->succeed(rx::Unit{});
}
