#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Single.h"
#include "platform/rx/Unit.h"

// How one request travels: the time it takes to reach the server, and the time its answer takes to come back.
struct Trip {
    platform::Duration there{};
    platform::Duration back{};
    // The server applies the request, but the connection drops before the answer comes back.
    bool answerLost = false;
};

// Requests that travel as scripted, as over a transport with several connections to the host: each reaches the
// server `there` after it was sent, is applied then, in the order requests arrive, and answers `back` later, on the
// main run loop. Requests sent together may so reach the server in another order than they were sent, and answer
// in yet another. Each request sent takes the next trip; once they have run out, requests take no time.
class RequestTrips {
public:
    std::deque<Trip> trips;

protected:
    // What the server answers to a request it has applied: a value or a refusal.
    template <class T>
    using Answer = std::variant<T, rx::Error>;

    // A request disposed before it arrives never does; once it has arrived, disposing only drops its answer.
    template <class T>
    rx::Single<T> travel(std::function<Answer<T>()> apply) {
        Trip trip;
        if (!trips.empty()) {
            trip = trips.front();
            trips.pop_front();
        }
        return rx::Single<T>::create([trip, apply = std::move(apply)](rx::SingleObserver<T> observer) {
            auto answer = std::make_shared<platform::TimerHandle>();
            auto arrival = platform::RunLoop::main().postAfter(trip.there, [trip, apply, observer, answer] {
                Answer<T> result = apply();
                if (trip.answerLost) result = halden::NetworkServiceError::noInternetConnection();
                *answer = platform::RunLoop::main().postAfter(trip.back, [observer, result] {
                    if (const T* value = std::get_if<T>(&result))
                        observer.onSuccess(*value);
                    else
                        observer.onError(std::get<rx::Error>(result));
                });
            });
            return rx::Disposable([arrival, answer]() mutable {
                arrival.cancel();
                answer->cancel();
            });
        });
    }
};

// The server's cart behind the cart gateway. Each change answers the whole cart as it stands once applied; removing
// a line the cart does not hold is refused, as the store refuses it.
class CartServerInArrivalOrder final : public halden::CartAPIGateway, public RequestTrips {
public:
    CartServerInArrivalOrder() : CartAPIGateway(nullptr) {}

    rx::Single<std::optional<corvel::Cart>> getCart() override {
        ++fetches;
        return travel<std::optional<corvel::Cart>>([this] { return Answer<std::optional<corvel::Cart>>(cart()); });
    }
    rx::Single<std::optional<corvel::Cart>> addCartItem(const std::string& productId,
                                                        const corvel::Decimal& quantity) override {
        sent.push_back(productId + " " + quantity.toString());
        return travel<std::optional<corvel::Cart>>([this, productId, quantity] {
            lines.insert_or_assign(productId, quantity);
            return Answer<std::optional<corvel::Cart>>(cart());
        });
    }
    rx::Single<std::optional<corvel::Cart>> removeCartItem(const std::string& productId) override {
        sent.push_back(productId + " remove");
        return travel<std::optional<corvel::Cart>>([this, productId]() -> Answer<std::optional<corvel::Cart>> {
            if (lines.erase(productId) == 0)
                return halden::NetworkServiceError::message("Этого товара нет в корзине", 404);
            return cart();
        });
    }

    // Product id to quantity.
    std::map<std::string, corvel::Decimal> lines;
    // The changes sent, oldest first: "p1 4", "p1 remove".
    std::vector<std::string> sent;
    // How many times the whole cart was asked for.
    int fetches = 0;

private:
    corvel::Cart cart() const {
        corvel::Cart cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0};
        for (const auto& [id, quantity] : lines) {
            const corvel::ProductShort product{.id = id,
                                               .title = id,
                                               .image = std::nullopt,
                                               .price = std::nullopt,
                                               .measureUnit = std::nullopt,
                                               .promotion = std::nullopt,
                                               .promotional = std::nullopt,
                                               .label = std::nullopt};
            cart.items.push_back(corvel::CartItem{.product = product, .quantity = quantity});
        }
        return cart;
    }
};

// The server's favourites behind the favourites gateway.
class FavoritesServerInArrivalOrder final : public halden::FavoritesAPIGateway, public RequestTrips {
public:
    FavoritesServerInArrivalOrder() : FavoritesAPIGateway(nullptr) {}

    rx::Completable addToFavorites(const std::string& productId) override {
        sent.push_back("add " + productId);
        return travel<rx::Unit>([this, productId] {
                   ids.insert(productId);
                   return Answer<rx::Unit>(rx::Unit{});
               })
            .asCompletable();
    }
    rx::Completable removeFromFavorites(const std::string& productId) override {
        sent.push_back("remove " + productId);
        return travel<rx::Unit>([this, productId] {
                   ids.erase(productId);
                   return Answer<rx::Unit>(rx::Unit{});
               })
            .asCompletable();
    }

    std::set<std::string> ids;
    // The changes sent, oldest first: "add p1", "remove p1".
    std::vector<std::string> sent;
};
