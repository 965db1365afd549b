/*
 * Offers the favourites calls as overridable operations, with records for the two reads and bare
 * completion for the two changes.
 */
#pragma once

#include <memory>
#include <string>

#include "Corvel/API/APIParams/Favorites/FavoritesListParams.h"
#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Products/ProductShort.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// The customer's favourite products. Operations are virtual so that tests can stand in for the server.
class FavoritesAPIGateway {
public:
    explicit FavoritesAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~FavoritesAPIGateway() = default;

    virtual rx::Single<corvel::GetObjectListResponse<corvel::ProductShort>> favorites(const corvel::FavoritesListParams& params);
    // The id is passed on as given; an empty one is not rejected here.
    virtual rx::Completable addToFavorites(const std::string& productId);
    virtual rx::Completable removeFromFavorites(const std::string& productId);
    virtual rx::Single<corvel::FavoritesProductsIdsResponce> favoritesProductsIds();

protected:
    // Must not be null when an operation is called; sharing it keeps the network object alive for
    // the gateway's lifetime.
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
