#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"

#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"

std::shared_ptr<TransactionPaginationDataSource> TransactionPaginationDataSource::create(Dependencies dp) {
    return wired(std::shared_ptr<TransactionPaginationDataSource>(new TransactionPaginationDataSource(std::move(dp))));
}

rx::Single<TransactionPaginationDataSource::Page> TransactionPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->transactions(corvel::TransactionsListParams{.lastFetchedId = lastFetchedId, .sort = sortObject});
}
