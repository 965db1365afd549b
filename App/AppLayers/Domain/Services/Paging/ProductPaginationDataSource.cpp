/*
 * Turns the chosen category, search text, filters and sort order into a product request for each
 * page the base class asks for.
 */
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"

#include "Corvel/API/APIParams/Product/ProductListParams.h"

std::shared_ptr<ProductPaginationDataSource> ProductPaginationDataSource::create(Dependencies dp) {
    std::shared_ptr<ProductPaginationDataSource> source(new ProductPaginationDataSource(std::move(dp)));
    // Must follow the shared_ptr's construction, because wireCommands calls weak_from_this, which
    // is empty until then.
    source->wireCommands();
    return source;
}

rx::Single<ProductPaginationDataSource::Page> ProductPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    // The fields are read anew for each page, so a change made between pages affects the next
    // request.
    return dp.api->getProducts(corvel::ProductListParams{.type = "Product",
                                                         .parentId = categoryId,
                                                         .lastFetchedId = lastFetchedId,
                                                         .sort = sortObject,
                                                         .filter = filters,
                                                         .searchName = searchName});
}
