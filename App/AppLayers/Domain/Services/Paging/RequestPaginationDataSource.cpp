/*
 * Pages through requests using a list of server conditions that callers change between loads. The
 * contract condition is kept twice, in defaultCondition and in conditions, so that a new filter
 * can rebuild the list without losing it. Neither setter reloads, so a fetchFirstPage command must
 * follow.
 */
#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"

#include <algorithm>

#include "Corvel/Common/EnumStrings.h"

using corvel::ObjectListCondition;

std::shared_ptr<RequestPaginationDataSource> RequestPaginationDataSource::create(Dependencies dp) {
    std::shared_ptr<RequestPaginationDataSource> source(new RequestPaginationDataSource(std::move(dp)));
    source->wireCommands();
    return source;
}

rx::Single<RequestPaginationDataSource::Page> RequestPaginationDataSource::fetchPage(
    const std::optional<std::string>& lastFetchedId) {
    return dp.requestFetcher->fetchRequests(
        corvel::RequestListParams{.lastFetchedId = lastFetchedId, .sort = sortObject, .conditions = conditions});
}

void RequestPaginationDataSource::applyFilter(const std::optional<corvel::RequestFilterModel>& filter) {
    conditions.clear();
    if (defaultCondition) conditions.push_back(*defaultCondition);
    // With no filter, the contract condition is all that remains, if one is set.
    if (!filter) return;
    if (filter->responsiblePerson) {
        conditions.push_back(
            ObjectListCondition{.property = "accountId",
                                .value = std::vector{corvel::referenceJson(filter->responsiblePerson->id, "Account")},
                                .comparisonOperator = "IN"});
    }
    if (filter->statusList) {
        std::vector<corvel::Json> statuses;
        // Statuses travel as their string names; one IN condition accepts a request in any of
        // them.
        for (const auto status : *filter->statusList) statuses.emplace_back(std::string(corvel::toString(status)));
        conditions.push_back(
            ObjectListCondition{.property = "status", .value = std::move(statuses), .comparisonOperator = "IN"});
    }
}

void RequestPaginationDataSource::setContract(const std::string& id) {
    // Without this removal, moving from contract k1 to k2 would send both conditions. The match is
    // by property because the contract's position varies: first after applyFilter, last after
    // setContract.
    if (defaultCondition) {
        std::erase_if(conditions,
                      [](const ObjectListCondition& condition) { return condition.property == "contractId"; });
    }
    // Saved so that a later applyFilter can put it back after clearing the list.
    defaultCondition = ObjectListCondition{.property = "contractId",
                                           .value = std::vector{corvel::referenceJson(id, "Contract")},
                                           .comparisonOperator = "="};
    conditions.push_back(*defaultCondition);
}
