/*
 * Declares the factory that hands out the order history as a pair: the controller to push and the
 * module interface to feed.
 */
#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the order history; it resolves nothing, the flow feeds `moduleInput().history`.
class OrderHistoryConfigurator {
public:
    OrderHistoryConfigurator() = delete;

    // The caller feeds the list through the returned module, so it needs no access to the view
    // model's own type.
    static ConfiguredModule<OrderHistoryViewController, OrderHistoryModuleProtocol> configure();
};
