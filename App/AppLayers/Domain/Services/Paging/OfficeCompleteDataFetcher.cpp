/*
 * Requests one page of offices per call from the account gateway, starting after the given office
 * id, or from the beginning when there is none.
 */
#include "App/AppLayers/Domain/Services/Paging/OfficeCompleteDataFetcher.h"

#include "Corvel/API/APIParams/Account/OfficeListParams.h"

std::shared_ptr<OfficeCompleteDataFetcher> OfficeCompleteDataFetcher::create(
    std::shared_ptr<halden::AccountAPIGateway> api) {
    return std::shared_ptr<OfficeCompleteDataFetcher>(new OfficeCompleteDataFetcher(std::move(api)));
}

rx::Single<OfficeCompleteDataFetcher::Page> OfficeCompleteDataFetcher::fetchNext(
    const std::optional<std::string>& lastFetchId) {
    return api->getOffices(corvel::OfficeListParams{.lastFetchedId = lastFetchId});
}
