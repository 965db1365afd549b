#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"

#include "Corvel/API/APIParams/Product/ProductListParams.h"

std::shared_ptr<ProductPaginationDataSource> ProductPaginationDataSource::create(Dependencies dp) {
    return wired(std::shared_ptr<ProductPaginationDataSource>(new ProductPaginationDataSource(std::move(dp))));
}

rx::Single<ProductPaginationDataSource::Page> ProductPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->getProducts(corvel::ProductListParams{.type = "Product",
                                                         .parentId = categoryId,
                                                         .lastFetchedId = lastFetchedId,
                                                         .sort = sortObject,
                                                         .filter = filters,
                                                         .searchName = searchName});
}
