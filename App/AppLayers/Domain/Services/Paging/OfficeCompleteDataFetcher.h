/*
 * Adapts the page-by-page loop of the base class to offices: fetchNext supplies a page, and idFor
 * gives the id that the following page is asked after.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Paging/CompleteDataFetcher.h"
#include "Corvel/Contact/Office.h"
#include "Halden/Gateways/AccountAPIGateway.h"

// The supplier's offices, paged by the office's id.
class OfficeCompleteDataFetcher final : public CompleteDataFetcher<corvel::Office> {
public:
    static std::shared_ptr<OfficeCompleteDataFetcher> create(std::shared_ptr<halden::AccountAPIGateway> api);

    const std::shared_ptr<halden::AccountAPIGateway> api;

protected:
    rx::Single<Page> fetchNext(const std::optional<std::string>& lastFetchId) override;
    // If a page ends with office o2 and is not the last, the next request carries o2.
    std::string idFor(const corvel::Office& item) override { return item.id; }

protected:
    explicit OfficeCompleteDataFetcher(std::shared_ptr<halden::AccountAPIGateway> api) : api(std::move(api)) {}
};
