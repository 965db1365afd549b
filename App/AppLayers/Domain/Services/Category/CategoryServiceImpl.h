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
        std::shared_ptr<halden::CategoriesAPIGateway> api;
    };

    explicit CategoryServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

    rx::Single<corvel::GetObjectListResponse<corvel::ProductCategory>> categories(
        const corvel::CategoriesListParams& with) override;

    const Dependencies dp;
    rx::DisposeBag bag;
};
