#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "App/AppLayers/Domain/Services/ChangesInTurn.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class FavoritesAPIGateway;
}

class FavoritesServiceImpl final : public FavoritesService, public std::enable_shared_from_this<FavoritesServiceImpl> {
public:
    struct Dependencies {
        std::shared_ptr<halden::FavoritesAPIGateway> api;
        // Held for each product with a change on its way, so that the app's end waits for it; none in tests.
        BeginBackgroundTask beginBackgroundTask{};
    };

    static std::shared_ptr<FavoritesServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<FavoritesServiceImpl>(new FavoritesServiceImpl(std::move(dp)));
    }

    rx::Completable addToFavorites(const std::string& productId) override;
    rx::Completable removeFromFavorites(const std::string& productId) override;
    rx::Completable fetchFavoritesProductsIds() override;
    void endSession() override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit FavoritesServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

private:
    // Adds the product to the favourites, or removes it, in its turn.
    rx::Completable mark(const std::string& productId, bool favorite);

    // Counts the ended sessions; an answer counts only in the session that asked.
    const std::shared_ptr<std::uint64_t> session_ = std::make_shared<std::uint64_t>(0);
    // A product's changes go one at a time.
    const std::shared_ptr<ChangesInTurn> changes_ = ChangesInTurn::create(dp.beginBackgroundTask);
};
