#pragma once

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the pickup-office screen from the shared container; the offices start loading at once, and the office
// chosen before, if any, is marked when they arrive.
class DeliveryAddressListConfigurator {
public:
    DeliveryAddressListConfigurator() = delete;

    static ConfiguredModule<DeliveryAddressListViewController, DeliveryAddressListModuleProtocol> configure(
        std::optional<std::string> chosenOfficeId = std::nullopt);
    // A missing registration stops the program with "not implemented".
    static DeliveryAddressListViewModel::Dependencies resolveDependencies();
};
