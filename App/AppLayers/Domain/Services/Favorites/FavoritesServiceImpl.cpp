/*
 * Sends favourite changes through a queue per product and puts only confirmed ones into the shared
 * set. Adding and removing both go through `mark`, whose lambda the queue runs when the product's
 * turn comes. Each call remembers the session number, and its answer is ignored if a logout has
 * raised the number since.
 */
#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"

#include "App/AppLayers/Domain/Services/CallToItsEnd.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"
#include "Halden/NetworkServiceError.h"

void FavoritesServiceImpl::endSession() {
    // Raised first, so that calls made by listeners of the dropped changes or of the emptied set
    // already belong to the new session.
    ++*session_;
    changes_->dropWaiting();
    FavoritesService::endSession();
}

rx::Completable FavoritesServiceImpl::addToFavorites(const std::string& productId) {
    return mark(productId, true);
}

rx::Completable FavoritesServiceImpl::removeFromFavorites(const std::string& productId) {
    return mark(productId, false);
}

rx::Completable FavoritesServiceImpl::mark(const std::string& productId, bool favorite) {
    const std::string state = favorite ? "marked" : "unmarked";
    // Weak, because this service owns the queue: a waiting change with a strong pointer would keep
    // both alive in a cycle.
    return changes_->change(productId, state, [weakSelf = weak_from_this(), productId, favorite] {
        const auto self = weakSelf.lock();
        if (!self) return rx::Completable::empty();
        const auto call =
            favorite ? self->dp.api->addToFavorites(productId) : self->dp.api->removeFromFavorites(productId);
        // Each update reads the set when its answer arrives, on the main thread, so that updates of other products
        // on their way meanwhile keep each other's change.
        return callToItsEnd(
            call.doOnCompleted([ids = self->favoritesProductsIdsRelay, added = self->newFavoriteWasAddedRelay,
                                productId, favorite, session = self->session_, asked = *self->session_] {
                // `asked` was read when the call was made: if it was 3 and a logout has made the
                // shared number 4, the answer changes nothing.
                if (*session != asked) return;
                auto set = ids.value();
                if (favorite)
                    set.insert(productId);
                else
                    set.erase(productId);
                ids.accept(std::move(set));
                // Comes after the set's update, so a listener that reads the set now finds the
                // product in it.
                if (favorite) added.accept(rx::Unit{});
            }),
            self->bag);
    });
}

rx::Completable FavoritesServiceImpl::fetchFavoritesProductsIds() {
    return dp.api->favoritesProductsIds()
        .catchError([](const rx::Error& error) {
            const auto* networkError = error.as<halden::NetworkServiceError>();
            // Only a `text` error becomes an empty answer; others pass on and leave the current
            // set alone.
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
