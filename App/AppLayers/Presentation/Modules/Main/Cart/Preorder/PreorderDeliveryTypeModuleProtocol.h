#pragma once

#include <optional>

#include "Corvel/Contact/Office.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the cart coordinator sees of the pre-order screen.
class PreorderDeliveryTypeModuleProtocol {
public:
    struct ModuleInput {
        // The pickup office chosen on the office screen; none until one is chosen.
        rx::BehaviorRelay<std::optional<corvel::Office>> office{std::nullopt};
    };
    struct ModuleOutput {
        // The pre-order is over: a follow-up of the success message was chosen, or the server answered 409.
        rx::PublishRelay<rx::Unit> finish;
        // Open the pickup offices.
        rx::PublishRelay<rx::Unit> addressMap;
        rx::PublishRelay<rx::Unit> openCatalog;
        rx::PublishRelay<rx::Unit> openOrderList;
        // Never emitted.
        rx::PublishRelay<rx::Unit> popToRoot;
    };

    virtual ~PreorderDeliveryTypeModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
