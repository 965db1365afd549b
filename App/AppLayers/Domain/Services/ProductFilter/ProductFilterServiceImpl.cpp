/*
 * Forwards each filter call to the gateway in `dp.api` and returns the gateway's rx value as it
 * is, with no mapping, caching or error handling in between. The gateway's full header is included
 * here because the class header only forward-declares it. `dp.api` must hold a gateway before the
 * first call.
 */
#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterServiceImpl.h"

#include "Halden/Gateways/FilterAPIGateway.h"

rx::Single<corvel::ProductFilterModel> ProductFilterServiceImpl::getFilters(const corvel::FilterProductParams& params) {
    return dp.api->getFilters(params);
}

rx::Single<corvel::UserProductFilter> ProductFilterServiceImpl::createUserFilter(
    const corvel::CreateFilterParams& params) {
    return dp.api->createUserFilter(params);
}

rx::Single<corvel::UserProductFilter> ProductFilterServiceImpl::updateUserFilter(
    const corvel::UpdateFilterParams& params) {
    return dp.api->updateUserFilter(params);
}

rx::Completable ProductFilterServiceImpl::deleteUserFilter(const corvel::DeleteSetUserFilterParams& params) {
    return dp.api->deleteUserFilter(params);
}

rx::Single<corvel::GetObjectListResponse<corvel::UserProductFilter>> ProductFilterServiceImpl::userFilters(
    const corvel::UserFilterListParams& params) {
    return dp.api->userFilters(params);
}
