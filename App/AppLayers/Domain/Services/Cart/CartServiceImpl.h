#pragma once

#include <cstdint>
#include <memory>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Single.h"

namespace halden {
class CartAPIGateway;
}

class CartServiceImpl final : public CartService {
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
    void endSession() override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit CartServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    rx::Completable publish(const rx::Single<std::optional<corvel::Cart>>& answer) const;

    // Counts the ended sessions; an answer counts only in the session that asked.
    const std::shared_ptr<std::uint64_t> session_ = std::make_shared<std::uint64_t>(0);
};
