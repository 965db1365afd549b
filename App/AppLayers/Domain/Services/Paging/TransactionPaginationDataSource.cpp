/*
 * Requests transactions page by page from the payments gateway, passing the last received id and
 * the sort order held at that moment.
 */
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"

#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"

std::shared_ptr<TransactionPaginationDataSource> TransactionPaginationDataSource::create(Dependencies dp) {
    std::shared_ptr<TransactionPaginationDataSource> source(new TransactionPaginationDataSource(std::move(dp)));
    source->wireCommands();
    // By now the commands are subscribed, but no page is requested until one of them fires.
    return source;
}

rx::Single<TransactionPaginationDataSource::Page> TransactionPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.api->transactions(corvel::TransactionsListParams{.lastFetchedId = lastFetchedId, .sort = sortObject});
}
