#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "App/AppLayers/Domain/Services/Request/RequestListFetcher.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListCondition.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Request/RequestFilterModel.h"
#include "Corvel/Request/RequestModel.h"

// The customer's requests under the chosen contract, with the chosen filter and sort order.
class RequestPaginationDataSource final : public PaginatedDataSource<corvel::RequestModel> {
public:
    struct Dependencies {
        std::shared_ptr<RequestListFetcher> requestFetcher;
    };

    static std::shared_ptr<RequestPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

    std::optional<corvel::ObjectListSort> sortObject{};
    std::vector<corvel::ObjectListCondition> conditions{};
    // The contract condition: the one condition that survives a filter change.
    std::optional<corvel::ObjectListCondition> defaultCondition{};

    // Rebuilds `conditions`: the contract condition first, then those of the filter. Sends nothing.
    void applyFilter(const std::optional<corvel::RequestFilterModel>& filter);
    // Makes the contract the contract condition, last in `conditions`. Sends nothing.
    void setContract(const std::string& id);

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    explicit RequestPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
