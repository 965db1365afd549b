#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the payment page from the shared container; the flow puts the order id into `moduleInput().orderId`.
class PaymentConfigurator {
public:
    PaymentConfigurator() = delete;

    static ConfiguredModule<PaymentViewController, PaymentModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static PaymentViewModel::Dependencies resolveDependencies();
};
