#pragma once

#include <cstdint>
#include <memory>

#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class FavoritesAPIGateway;
}

class FavoritesServiceImpl final : public FavoritesService {
public:
    struct Dependencies {
        std::shared_ptr<halden::FavoritesAPIGateway> api;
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
    // Counts the ended sessions; an answer counts only in the session that asked.
    const std::shared_ptr<std::uint64_t> session_ = std::make_shared<std::uint64_t>(0);
};
