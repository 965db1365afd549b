#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/NetworkServiceError.h"

void FavoritesServiceImpl::endSession() {
    ++*session_;
    FavoritesService::endSession();
}

rx::Completable FavoritesServiceImpl::addToFavorites(const std::string& productId) {
    // Each update reads the set when its answer arrives, on the main thread, so overlapping updates keep each
    // other's change.
    return callToItsEnd(dp.api->addToFavorites(productId).doOnCompleted(
        [ids = favoritesProductsIdsRelay, added = newFavoriteWasAddedRelay, productId, session = session_,
         asked = *session_] {
            if (*session != asked) return;
            auto set = ids.value();
            set.insert(productId);
            ids.accept(std::move(set));
            added.accept(rx::Unit{});
        }), bag);
}

rx::Completable FavoritesServiceImpl::removeFromFavorites(const std::string& productId) {
    return callToItsEnd(dp.api->removeFromFavorites(productId).doOnCompleted(
        [ids = favoritesProductsIdsRelay, productId, session = session_, asked = *session_] {
        if (*session != asked) return;
        auto set = ids.value();
        set.erase(productId);
        ids.accept(std::move(set));
    }), bag);
}

rx::Completable FavoritesServiceImpl::fetchFavoritesProductsIds() {
    return dp.api->favoritesProductsIds()
        .catchError([](const rx::Error& error) {
            const auto* networkError = error.as<halden::NetworkServiceError>();
            if (networkError && networkError->errorCase() == halden::NetworkServiceError::Case::text)
                return rx::Single<corvel::FavoritesProductsIdsResponce>::just({});
            return rx::Single<corvel::FavoritesProductsIdsResponce>::error(error);
        })
        .doOnSuccess([ids = favoritesProductsIdsRelay, session = session_,
                      asked = *session_](const corvel::FavoritesProductsIdsResponce& answer) {
            if (*session != asked) return;
            ids.accept(std::set<std::string>(answer.productIds.begin(), answer.productIds.end()));
        })
        .asCompletable();
}
