#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Error.h"
#include "platform/rx/Single.h"

namespace halden {
class CartAPIGateway;
}

class CartServiceImpl final : public CartService, public std::enable_shared_from_this<CartServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<halden::CartAPIGateway> cartAPI;
    };

    static std::shared_ptr<CartServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<CartServiceImpl>(new CartServiceImpl(std::move(dp)));
    }

    rx::Completable getCart() override;
    rx::Completable addCartItem(const std::string& productId, const corvel::Decimal& quantity) override;
    rx::Completable removeCartItem(const std::string& productId) override;
    void cartOrdered() override;
    void endSession() override;

    const Dependencies dp;
    // The calls on their way: they belong to the service, not to the screens that asked.
    rx::DisposeBag bag;

protected:
    explicit CartServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    // How a call ended; `ended` stays false while it runs.
    struct Outcome {
        bool ended = false;
        std::optional<rx::Error> error;
    };
    enum class Kind { fetch, change };

    rx::Completable send(const rx::Single<std::optional<corvel::Cart>>& request, Kind kind);
    void answered(std::uint64_t call, std::uint64_t session, Kind kind, const std::optional<corvel::Cart>& cart,
                  const rx::BehaviorRelay<Outcome>& outcome);

    // Numbers the calls in the order they are made.
    std::uint64_t callsMade_ = 0;
    // The call whose answer the shared cart holds.
    std::uint64_t newestShown_ = 0;
    // Counts the ended sessions; an answer counts only in the session that asked.
    std::uint64_t session_ = 0;
};
