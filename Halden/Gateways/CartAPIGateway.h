#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Decimal.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The cart as the server keeps it. Every operation answers the whole cart, or none when the answer is empty. Operations are virtual so that tests can stand in for the server.
class CartAPIGateway {
public:
    explicit CartAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~CartAPIGateway() = default;

    virtual rx::Single<std::optional<corvel::Cart>> getCart();
    virtual rx::Single<std::optional<corvel::Cart>> addCartItem(const std::string& productId, const corvel::Decimal& quantity);
    virtual rx::Single<std::optional<corvel::Cart>> removeCartItem(const std::string& productId);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
