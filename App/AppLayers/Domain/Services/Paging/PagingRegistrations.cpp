/*
 * Registers a factory for each list source and fetcher; when run, a factory requires its gateway
 * or service from the resolver and passes it to the class's create. Transient scope matters
 * because these objects carry state of their own, such as loaded items, the page in flight, the
 * sort order or the chosen category, so a shared instance would let one screen disturb another's
 * list.
 */
#include "App/AppLayers/Domain/Services/Paging/PagingRegistrations.h"

#include "App/AppLayers/Domain/Services/Paging/FavoritesPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/OfficeCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Paging/ProductPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/ProductsInPromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/PromotionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/AppLayers/Domain/Services/Paging/UserFilterCompleteDataFetcher.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"

using di::Resolver;
using di::Scope;

void registerPaging(di::Container& container) {
    // The inner braces build the source's Dependencies from the resolved gateway.
    container.add<ProductPaginationDataSource>(
        [](Resolver& r) { return ProductPaginationDataSource::create({r.require<halden::ProductAPIGateway>()}); },
        Scope::transient);
    container.add<ProductsInPromotionPaginationDataSource>(
        [](Resolver& r) {
            return ProductsInPromotionPaginationDataSource::create({r.require<halden::ProductAPIGateway>()});
        },
        Scope::transient);
    // Pages through the one request service, which the request list shares with the request screens.
    container.add<RequestPaginationDataSource>(
        [](Resolver& r) {
            // The source sees the service only as a RequestListFetcher, so it depends on nothing
            // but the page request. The cast pointer shares ownership with the service and keeps
            // it alive as long as the source.
            return RequestPaginationDataSource::create(
                {std::static_pointer_cast<RequestListFetcher>(r.require<RequestService>())});
        },
        Scope::transient);
    container.add<TransactionPaginationDataSource>(
        [](Resolver& r) { return TransactionPaginationDataSource::create({r.require<halden::PaymentsAPIGateway>()}); },
        Scope::transient);
    // Whole-list fetchers take the gateway itself, hence no braces. The category is not known
    // here; the caller assigns it later.
    container.add<UserFilterCompleteDataFetcher>(
        [](Resolver& r) { return UserFilterCompleteDataFetcher::create(r.require<halden::FilterAPIGateway>()); },
        Scope::transient);
    container.add<OfficeCompleteDataFetcher>(
        [](Resolver& r) { return OfficeCompleteDataFetcher::create(r.require<halden::AccountAPIGateway>()); },
        Scope::transient);
    container.add<FavoritesPaginationDataSource>(
        [](Resolver& r) { return FavoritesPaginationDataSource::create({r.require<halden::FavoritesAPIGateway>()}); },
        Scope::transient);
    container.add<PromotionPaginationDataSource>(
        [](Resolver& r) { return PromotionPaginationDataSource::create({r.require<halden::PromotionAPIGateway>()}); },
        Scope::transient);
}
