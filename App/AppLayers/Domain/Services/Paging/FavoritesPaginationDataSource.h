#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Products/ProductShort.h"
#include "Halden/Gateways/FavoritesAPIGateway.h"

// The customer's favourite products.
class FavoritesPaginationDataSource final : public PaginatedDataSource<corvel::ProductShort> {
public:
    struct Dependencies {
        std::shared_ptr<halden::FavoritesAPIGateway> api;
    };

    static std::shared_ptr<FavoritesPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

    std::optional<corvel::ObjectListSort> sortObject{};

    // Drops every loaded product whose id is not among `ids`, so that a product removed from the favourites
    // anywhere leaves the list without a reload.
    void keepFavorites(const std::set<std::string>& ids);

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    explicit FavoritesPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
