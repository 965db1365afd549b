/*
 * Requests promotions page by page from the promotion gateway; the id of the last one received is
 * the sole parameter set, as there is no sort order or filter here.
 */
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"

#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"

std::shared_ptr<PromotionPaginationDataSource> PromotionPaginationDataSource::create(Dependencies dp) {
    std::shared_ptr<PromotionPaginationDataSource> source(new PromotionPaginationDataSource(std::move(dp)));
    source->wireCommands();
    return source;
}

rx::Single<PromotionPaginationDataSource::Page> PromotionPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->promotions(corvel::PromotionListParams{.lastFetchedId = lastFetchedId});
}
