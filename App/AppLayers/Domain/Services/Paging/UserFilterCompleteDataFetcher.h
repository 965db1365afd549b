#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/CompleteDataFetcher.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Halden/Gateways/FilterAPIGateway.h"

// The customer's saved filter sets of one category, paged by the set's name.
class UserFilterCompleteDataFetcher final : public CompleteDataFetcher<corvel::UserProductFilter> {
public:
    static std::shared_ptr<UserFilterCompleteDataFetcher> create(std::shared_ptr<halden::FilterAPIGateway> api);

    const std::shared_ptr<halden::FilterAPIGateway> api;
    // Set by the caller before each load.
    std::string categoryId;

protected:
    rx::Single<Page> fetchNext(const std::optional<std::string>& lastFetchId) override;
    std::string idFor(const corvel::UserProductFilter& item) override { return item.name; }

protected:
    explicit UserFilterCompleteDataFetcher(std::shared_ptr<halden::FilterAPIGateway> api) : api(std::move(api)) {}
};
