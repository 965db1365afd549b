#pragma once

#include <set>
#include <string>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Completable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// The ids of the customer's favourite products for the whole app, changed only by what the server confirms.
// A change, once asked for, runs to its end however long its caller lives: a screen closed while its change is on
// the way still sees the change reach the server, the set and every other screen. The changes of one product go
// to the server one at a time, in the order asked; while one is on its way, the newest asked for waits in place
// of any older one, and is not sent at all when it asks for the mark the change on its way has set.
class FavoritesService {
public:
    virtual ~FavoritesService() = default;

    // Subscribing to a change only listens: disposing does not cancel it. A change that waited and was replaced
    // ends as the change that replaced it, one not sent as the change before it set the mark ends as that one;
    // one still waiting at a logout is never sent and completes.
    // On success the id joins the set, then `newFavoriteWasAddedRelay` fires; a failure leaves both alone.
    virtual rx::Completable addToFavorites(const std::string& productId) = 0;
    // On success the id leaves the set.
    virtual rx::Completable removeFromFavorites(const std::string& productId) = 0;
    // Replaces the set with the server's ids; an answer that cannot be read counts as no favourites.
    virtual rx::Completable fetchFavoritesProductsIds() = 0;

    // Logout: the set becomes empty, and answers to calls made before no longer reach it.
    virtual void endSession() { favoritesProductsIdsRelay.accept({}); }

    const rx::BehaviorRelay<std::set<std::string>> favoritesProductsIdsRelay{std::set<std::string>{}};
    const rx::PublishRelay<rx::Unit> newFavoriteWasAddedRelay;
};
