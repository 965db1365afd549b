#pragma once

#include <optional>
#include <string>

#include "Corvel/Contact/Office.h"
#include "platform/rx/PublishRelay.h"

// What the cart coordinator sees of the pickup-office screen: the office the customer chose before, and every
// office chosen here, at once.
class DeliveryAddressListModuleProtocol {
public:
    struct ModuleInput {
        // Marked when the offices arrive; without one the first office is chosen.
        std::optional<std::string> chosenOfficeId;
    };
    struct ModuleOutput {
        rx::PublishRelay<corvel::Office> office;
    };

    virtual ~DeliveryAddressListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
