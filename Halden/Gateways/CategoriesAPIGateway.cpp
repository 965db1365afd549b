/*
 * Fetches product categories in two ways: by list parameters, read as one response record, or by
 * parent, read as a bare JSON array.
 */
#include "Halden/Gateways/CategoriesAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

CategoriesAPIGateway::CategoriesAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> CategoriesAPIGateway::categories(const corvel::CategoriesListParams& with) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::ProductCategory>>(
        network_->request({.operation = Operation::categoriesWithParams, .body = with.toJson()}));
}

// With no parent the argument map stays empty; an empty string still counts as given and is sent
// as "parentId".
rx::Single<std::vector<corvel::ProductCategory>> CategoriesAPIGateway::categories(const std::optional<std::string>& parentId) {
    RouteArguments arguments;
    if (parentId) arguments.emplace("parentId", *parentId);
    return listAnswer<corvel::ProductCategory>(network_->request({.operation = Operation::categoriesOfParent, .arguments = std::move(arguments)}));
}

}  // namespace halden
