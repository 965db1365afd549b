/*
 * Declares the abstract interface for loading product filters and for creating, changing, deleting
 * and listing saved filter sets, where a call takes one parameter record and its result or error
 * reaches the caller through the rx value it returns.
 */
#pragma once

#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/FilterProductParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Filter/ProductFilterModel.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "platform/rx/Completable.h"
#include "platform/rx/Single.h"

// The filters of a category and the customer's saved filter sets; results and errors pass through unchanged.
class ProductFilterService {
public:
    virtual ~ProductFilterService() = default;

    virtual rx::Single<corvel::ProductFilterModel> getFilters(const corvel::FilterProductParams& params) = 0;
    virtual rx::Single<corvel::UserProductFilter> createUserFilter(const corvel::CreateFilterParams& params) = 0;
    virtual rx::Single<corvel::UserProductFilter> updateUserFilter(const corvel::UpdateFilterParams& params) = 0;
    // Reports only completion or an error; a caller that needs the remaining sets has to ask
    // `userFilters` for them.
    virtual rx::Completable deleteUserFilter(const corvel::DeleteSetUserFilterParams& params) = 0;
    virtual rx::Single<corvel::GetObjectListResponse<corvel::UserProductFilter>> userFilters(
        const corvel::UserFilterListParams& params) = 0;
};
