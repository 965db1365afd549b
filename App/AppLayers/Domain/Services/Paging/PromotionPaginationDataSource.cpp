#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"

#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"

std::shared_ptr<PromotionPaginationDataSource> PromotionPaginationDataSource::create(Dependencies dp) {
    return wired(std::shared_ptr<PromotionPaginationDataSource>(new PromotionPaginationDataSource(std::move(dp))));
}

rx::Single<PromotionPaginationDataSource::Page> PromotionPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->promotions(corvel::PromotionListParams{.lastFetchedId = lastFetchedId});
}
