/*
 * Fetches promotions by sending the list parameters as a JSON body and reading the answer as one
 * list response, failing if it does not map.
 */
#include "Halden/Gateways/PromotionAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

PromotionAPIGateway::PromotionAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::GetObjectListResponse<corvel::Promotion>> PromotionAPIGateway::promotions(const corvel::PromotionListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::Promotion>>(
        network_->request({.operation = Operation::promotions, .body = params.toJson()}));
}

}  // namespace halden
