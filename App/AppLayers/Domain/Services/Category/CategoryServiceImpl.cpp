/*
 * Passes the category request to the injected gateway and returns the gateway's answer as it
 * comes.
 */
#include "App/AppLayers/Domain/Services/Category/CategoryServiceImpl.h"

#include "Halden/Gateways/CategoriesAPIGateway.h"

rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> CategoryServiceImpl::categories(
    const corvel::CategoriesListParams& with) {
    return dp.api->categories(with);
}
