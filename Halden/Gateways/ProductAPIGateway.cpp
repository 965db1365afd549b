/*
 * Fetches product lists and single products; the list is selected by a JSON body, the single
 * product by a route argument.
 */
#include "Halden/Gateways/ProductAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

ProductAPIGateway::ProductAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::GetObjectListResponse<corvel::ProductShort>> ProductAPIGateway::getProducts(const corvel::ProductListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::ProductShort>>(
        network_->request({.operation = Operation::getProducts, .body = params.toJson()}));
}

// A null answer is an error here, not an absent product, because recordAnswer accepts only a JSON
// object.
rx::Single<corvel::ProductFull> ProductAPIGateway::getProductInfo(const std::string& id) {
    return recordAnswer<corvel::ProductFull>(network_->request({.operation = Operation::getProductInfo, .arguments = {{"id", id}}}));
}

}  // namespace halden
