#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the pre-order screen from the shared container; the coordinator feeds the chosen office into its input.
class PreorderDeliveryTypeConfigurator {
public:
    PreorderDeliveryTypeConfigurator() = delete;

    static ConfiguredModule<PreorderDeliveryTypeViewController, PreorderDeliveryTypeModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static PreorderDeliveryTypeViewModel::Dependencies resolveDependencies();
};
