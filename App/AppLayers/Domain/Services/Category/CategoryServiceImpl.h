/*
 * Implements the category service over a shared gateway, handed in at construction through a
 * factory.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/Category/CategoryService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class CategoriesAPIGateway;
}

class CategoryServiceImpl final : public CategoryService {
public:
    struct Dependencies {
        /* Must be set: `categories` dereferences it without a check. */
        std::shared_ptr<halden::CategoriesAPIGateway> api;
    };

    static std::shared_ptr<CategoryServiceImpl> create(Dependencies dp) {
        /* The constructor is protected, which std::make_shared could not reach, so the object is
           made with new here. */
        return std::shared_ptr<CategoryServiceImpl>(new CategoryServiceImpl(std::move(dp)));
    }

    rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> categories(
        const corvel::CategoriesListParams& with) override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit CategoryServiceImpl(Dependencies dp) : dp(std::move(dp)) {}
};
