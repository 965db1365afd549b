/*
 * Lists favourite products, adds and removes them by product id, and fetches the ids alone,
 * through the shared network object. The two changes send the id as a route argument and have no
 * body.
 */
#include "Halden/Gateways/FavoritesAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

FavoritesAPIGateway::FavoritesAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

rx::Single<corvel::GetObjectListResponse<corvel::ProductShort>> FavoritesAPIGateway::favorites(const corvel::FavoritesListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::ProductShort>>(
        network_->request({.operation = Operation::favorites, .body = params.toJson()}));
}

rx::Completable FavoritesAPIGateway::addToFavorites(const std::string& productId) {
    return noValueAnswer(network_->request({.operation = Operation::addToFavorites, .arguments = {{"productId", productId}}}));
}

// The answer brings no updated list, so a caller that shows favourites has to change its own copy
// or ask again.
rx::Completable FavoritesAPIGateway::removeFromFavorites(const std::string& productId) {
    return noValueAnswer(
        network_->request({.operation = Operation::removeFromFavorites, .arguments = {{"productId", productId}}}));
}

rx::Single<corvel::FavoritesProductsIdsResponce> FavoritesAPIGateway::favoritesProductsIds() {
    return recordAnswer<corvel::FavoritesProductsIdsResponce>(network_->request({.operation = Operation::favoritesProductsIds}));
}

}  // namespace halden
