/*
 * Requests one page of saved filter sets per call, for the category held at that moment;
 * lastFetchId is a set's name here, since idFor returns the name.
 */
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"

#include "Corvel/API/APIParams/Product/UserFilterListParams.h"

std::shared_ptr<UserFilterCompleteDataFetcher> UserFilterCompleteDataFetcher::create(
    std::shared_ptr<halden::FilterAPIGateway> api) {
    return std::shared_ptr<UserFilterCompleteDataFetcher>(new UserFilterCompleteDataFetcher(std::move(api)));
}

rx::Single<UserFilterCompleteDataFetcher::Page> UserFilterCompleteDataFetcher::fetchNext(
    const std::optional<std::string>& lastFetchId) {
    return api->userFilters(corvel::UserFilterListParams{.categoryId = categoryId, .lastFetchedId = lastFetchId});
}
