#pragma once

#include <string>

#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

// What the requests flow sees of the payment page.
class PaymentModuleProtocol {
public:
    struct ModuleInput {
        // The order to pay; the payment starts on it.
        rx::PublishRelay<std::string> orderId;
    };
    struct ModuleOutput {
        // The result alert has been closed.
        rx::PublishRelay<rx::Unit> finish;
        // A return address has been reached: the request has changed.
        rx::PublishRelay<rx::Unit> finishPayment;
    };

    virtual ~PaymentModuleProtocol() = default;
    virtual const ModuleInput& moduleInput() const = 0;
    virtual const ModuleOutput& moduleOutput() const = 0;
};
