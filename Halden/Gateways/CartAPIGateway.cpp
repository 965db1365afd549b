/*
 * Reads, extends and reduces the cart through the network, passing answers to
 * optionalRecordAnswer. A null answer therefore succeeds with no cart, while another non-object,
 * such as an array, is an error.
 */
#include "Halden/Gateways/CartAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

CartAPIGateway::CartAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<std::optional<corvel::Cart>> CartAPIGateway::getCart() {
    return optionalRecordAnswer<corvel::Cart>(network_->request({.operation = Operation::getCart}));
}

// The product goes into the route and the quantity into the body as an object with the one key
// "quantity". The quantity is passed on without a range check here.
rx::Single<std::optional<corvel::Cart>> CartAPIGateway::addCartItem(const std::string& productId, const corvel::Decimal& quantity) {
    return optionalRecordAnswer<corvel::Cart>(network_->request({.operation = Operation::addCartItem,
                                                                   .arguments = {{"productId", productId}},
                                                                   .body = corvel::Json{{"quantity", corvel::decimalJson(quantity)}}}));
}

rx::Single<std::optional<corvel::Cart>> CartAPIGateway::removeCartItem(const std::string& productId) {
    return optionalRecordAnswer<corvel::Cart>(
        network_->request({.operation = Operation::removeCartItem, .arguments = {{"productId", productId}}}));
}

}  // namespace halden
