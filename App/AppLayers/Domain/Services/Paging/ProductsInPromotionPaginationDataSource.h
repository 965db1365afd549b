/*
 * Pages the products of the promotion named by promotionId, with loading and publishing left to
 * the base class.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/Products/ProductShort.h"
#include "Halden/Gateways/ProductAPIGateway.h"

// The products of one promotion.
class ProductsInPromotionPaginationDataSource final : public PaginatedDataSource<corvel::ProductShort> {
public:
    struct Dependencies {
        std::shared_ptr<halden::ProductAPIGateway> api;
    };

    static std::shared_ptr<ProductsInPromotionPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

    // Set this before the first fetch command: it is read at each request, and while absent no
    // promotion id is given.
    std::optional<std::string> promotionId{};

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    explicit ProductsInPromotionPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
