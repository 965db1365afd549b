/*
 * Pages through products with the same gateway call as the category list, but asks for the
 * promotion's product type and passes a promotion id in place of a category.
 */
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"

#include "Corvel/API/APIParams/Product/ProductListParams.h"

std::shared_ptr<ProductsInPromotionPaginationDataSource> ProductsInPromotionPaginationDataSource::create(
    Dependencies dp) {
    std::shared_ptr<ProductsInPromotionPaginationDataSource> source(
        new ProductsInPromotionPaginationDataSource(std::move(dp)));
    // The commands are bound through a weak pointer, which needs the shared owner created above.
    source->wireCommands();
    return source;
}

rx::Single<ProductsInPromotionPaginationDataSource::Page> ProductsInPromotionPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->getProducts(corvel::ProductListParams{
        .type = "ProductsInPromotion", .lastFetchedId = lastFetchedId, .promotionId = promotionId});
}
