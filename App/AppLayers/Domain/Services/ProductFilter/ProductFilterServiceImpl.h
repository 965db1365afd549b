/*
 * Implements the filter service over one shared gateway. Instances come from `create`, which moves
 * the dependencies in and returns a shared_ptr. The dependencies are const, so the gateway cannot
 * be exchanged afterwards.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/ProductFilter/ProductFilterService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
/* A forward declaration is enough for a shared_ptr member and spares the includers the gateway's
   header. */
class FilterAPIGateway;
}

class ProductFilterServiceImpl final : public ProductFilterService {
public:
    struct Dependencies {
        std::shared_ptr<halden::FilterAPIGateway> api;
    };

    static std::shared_ptr<ProductFilterServiceImpl> create(Dependencies dp) {
        /* make_shared cannot reach the protected constructor, so the object is made with `new`
           inside this static member. */
        return std::shared_ptr<ProductFilterServiceImpl>(new ProductFilterServiceImpl(std::move(dp)));
    }

    rx::Single<corvel::ProductFilterModel> getFilters(const corvel::FilterProductParams& params) override;
    rx::Single<corvel::UserProductFilter> createUserFilter(const corvel::CreateFilterParams& params) override;
    rx::Single<corvel::UserProductFilter> updateUserFilter(const corvel::UpdateFilterParams& params) override;
    rx::Completable deleteUserFilter(const corvel::DeleteSetUserFilterParams& params) override;
    rx::Single<corvel::GetObjectListResponse<corvel::UserProductFilter>> userFilters(
        const corvel::UserFilterListParams& params) override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit ProductFilterServiceImpl(Dependencies dp) : dp(std::move(dp)) {}
};
