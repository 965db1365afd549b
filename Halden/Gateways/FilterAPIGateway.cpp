/*
 * Fetches filters for products and manages the saved filter sets, sending the parameters as a JSON
 * body built by toJson. Answers that carry data are read by recordAnswer; deletion reports
 * completion alone.
 */
#include "Halden/Gateways/FilterAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

FilterAPIGateway::FilterAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::ProductFilterModel> FilterAPIGateway::getFilters(const corvel::FilterProductParams& params) {
    return recordAnswer<corvel::ProductFilterModel>(network_->request({.operation = Operation::getFilters, .body = params.toJson()}));
}

rx::Single<corvel::GetObjectListResponse<corvel::UserProductFilter>> FilterAPIGateway::userFilters(const corvel::UserFilterListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::UserProductFilter>>(
        network_->request({.operation = Operation::userFilters, .body = params.toJson()}));
}

rx::Single<corvel::UserProductFilter> FilterAPIGateway::createUserFilter(const corvel::CreateFilterParams& params) {
    return recordAnswer<corvel::UserProductFilter>(network_->request({.operation = Operation::createUserFilter, .body = params.toJson()}));
}

// Gives back the filter as the server answers it, not the parameters sent, so the caller should
// take the returned record as the current one.
rx::Single<corvel::UserProductFilter> FilterAPIGateway::updateUserFilter(const corvel::UpdateFilterParams& params) {
    return recordAnswer<corvel::UserProductFilter>(network_->request({.operation = Operation::updateUserFilter, .body = params.toJson()}));
}

// What to delete is named in the body, not in the route, so this request has no route arguments.
rx::Completable FilterAPIGateway::deleteUserFilter(const corvel::DeleteSetUserFilterParams& params) {
    return noValueAnswer(network_->request({.operation = Operation::deleteUserFilter, .body = params.toJson()}));
}

}  // namespace halden
