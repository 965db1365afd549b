/*
 * Offers filter operations over one shared network object, as overridable methods. getFilters
 * answers a ProductFilterModel, whereas the saved sets travel as UserProductFilter, singly from
 * creation and update or inside a list response. No list is cached, so a change made here does not
 * alter a list fetched earlier.
 */
#pragma once

#include <memory>

#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

namespace halden {

// The filters offered per category and the customer's saved filter sets. Operations are virtual so that tests can stand in for the server.
class FilterAPIGateway {
public:
    // Takes a share in the network object, which must not be null because the operations
    // dereference it unchecked.
    explicit FilterAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~FilterAPIGateway() = default;

    virtual rx::Single<corvel::ProductFilterModel> getFilters(const corvel::FilterProductParams& params);
    virtual rx::Single<corvel::GetObjectListResponse<corvel::UserProductFilter>> userFilters(const corvel::UserFilterListParams& params);
    virtual rx::Single<corvel::UserProductFilter> createUserFilter(const corvel::CreateFilterParams& params);
    virtual rx::Single<corvel::UserProductFilter> updateUserFilter(const corvel::UpdateFilterParams& params);
    virtual rx::Completable deleteUserFilter(const corvel::DeleteSetUserFilterParams& params);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
