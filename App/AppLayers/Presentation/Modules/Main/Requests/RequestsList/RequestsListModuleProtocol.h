#pragma once

#include <optional>
#include <string>

#include "Corvel/Request/RequestFilterModel.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the requests flow feeds the request list and follows of it.
class RequestsListModuleProtocol {
public:
    struct ModuleInput {
        // The filter chosen on the filter screen; none shows the customer's own requests.
        rx::BehaviorRelay<std::optional<corvel::RequestFilterModel>> requestFilterModel{std::nullopt};
        // Reloads the list from its first page.
        rx::PublishRelay<rx::Unit> update;
    };
    struct ModuleOutput {
        // No row shows a payment button, so nothing sends it yet.
        rx::PublishRelay<std::string> paymentRequest;
        rx::PublishRelay<corvel::RequestModel> moreInfoOfRequest;
        rx::PublishRelay<rx::Unit> changeContract;
        rx::PublishRelay<rx::Unit> paymentHistory;
        // The explicit filter now set, none without one.
        rx::PublishRelay<std::optional<corvel::RequestFilterModel>> changeFilter;
    };

    virtual ~RequestsListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
