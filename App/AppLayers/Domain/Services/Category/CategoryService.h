/*
 * Asks for one page of product categories through an abstract class, so that callers name neither
 * the gateway nor the class that forwards to it.
 */
#pragma once

#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Categories/ProductCategory.h"
#include "platform/rx/Single.h"

class CategoryService {
public:
    virtual ~CategoryService() = default;

    // One page of categories; errors pass through unchanged.
    virtual rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> categories(
        const corvel::CategoriesListParams& with) = 0;
};
