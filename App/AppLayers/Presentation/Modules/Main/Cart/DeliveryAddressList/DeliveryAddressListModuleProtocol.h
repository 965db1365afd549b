#pragma once

#include "Corvel/Contact/Office.h"
#include "platform/rx/PublishRelay.h"

// What the cart coordinator sees of the pickup-office screen: every office chosen, at once.
class DeliveryAddressListModuleProtocol {
public:
    struct ModuleInput {};
    struct ModuleOutput {
        rx::PublishRelay<corvel::Office> office;
    };

    virtual ~DeliveryAddressListModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
