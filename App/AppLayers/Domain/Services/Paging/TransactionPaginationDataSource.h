/*
 * Pages the transactions in an optional sort order, with the base class handling commands, loading
 * flags and published items.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/PaginatedDataSource.h"
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Transaction/TransactionModel.h"
#include "Halden/Gateways/PaymentsAPIGateway.h"

// The account's transactions.
class TransactionPaginationDataSource final : public PaginatedDataSource<corvel::TransactionModel> {
public:
    struct Dependencies {
        std::shared_ptr<halden::PaymentsAPIGateway> api;
    };

    static std::shared_ptr<TransactionPaginationDataSource> create(Dependencies dp);

    const Dependencies dp;

    // Absent by default. A change applies from the next request on, so reload from the first page
    // to keep the list in one order.
    std::optional<corvel::ObjectListSort> sortObject{};

protected:
    rx::Single<Page> fetchPage(const std::optional<std::string>& lastFetchedId) override;

protected:
    explicit TransactionPaginationDataSource(Dependencies dp) : dp(std::move(dp)) {}
};
