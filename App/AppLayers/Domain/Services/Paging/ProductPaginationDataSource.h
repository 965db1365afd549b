/*
 * Holds the criteria of a product list as plain fields and reads them whenever a page is
 * requested. The base class supplies the commands, the loaded items and the loading state.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Filter/ProductFilterShort.h"
#include "Corvel/Products/ProductShort.h"
#include "Halden/Gateways/ProductAPIGateway.h"

// The products of a category, or of a search, with the chosen sort order and filters.
class ProductPaginationDataSource final : public PaginatedDataSource<corvel::ProductShort> {
public:
    struct Dependencies {
        std::shared_ptr<halden::ProductAPIGateway> api;
    };

    static std::shared_ptr<ProductPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

    // Assigning these fields sends nothing and leaves the loaded items alone. Follow a change with
    // fetchFirstPage, or the next page is appended to a list loaded under the old criteria.
    std::optional<std::string> categoryId{};
    std::optional<corvel::ObjectListSort> sortObject{};
    std::optional<std::vector<corvel::ProductFilterShort>> filters{};
    std::optional<std::string> searchName{};

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    explicit ProductPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
