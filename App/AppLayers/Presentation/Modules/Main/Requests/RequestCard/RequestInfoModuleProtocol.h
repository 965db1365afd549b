#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Order/HistoryOrder.h"
#include "Corvel/Request/RequestModel.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the requests flow sees of the request card.
class RequestInfoModuleProtocol {
public:
    struct ModuleInput {
        // The request to show.
        rx::BehaviorRelay<std::optional<corvel::RequestModel>> requestModel{std::nullopt};
        // Loads the shown request again from the server.
        rx::PublishRelay<rx::Unit> updateModel;
    };
    struct ModuleOutput {
        rx::PublishRelay<rx::Unit> deInit;
        // Each carries an order id.
        rx::PublishRelay<std::string> createQuestion;
        rx::PublishRelay<std::string> payOrder;
        // The request id.
        rx::PublishRelay<std::string> rateRequest;
        // After a repeated request has reloaded the cart.
        rx::PublishRelay<rx::Unit> openCart;
        rx::PublishRelay<std::vector<corvel::HistoryOrder>> history;
    };

    virtual ~RequestInfoModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
