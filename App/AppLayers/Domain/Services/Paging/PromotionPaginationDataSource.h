/*
 * Supplies the base class with pages of promotions and adds no criteria of its own.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/Promontion/Promotion.h"
#include "Halden/Gateways/PromotionAPIGateway.h"

// The supplier's promotions.
class PromotionPaginationDataSource final : public PaginatedDataSource<corvel::Promotion> {
public:
    struct Dependencies {
        std::shared_ptr<halden::PromotionAPIGateway> api;
    };

    static std::shared_ptr<PromotionPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    // Protected so that outside callers go through create, which also wires the commands; inside
    // the initialiser, dp names the parameter.
    explicit PromotionPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
