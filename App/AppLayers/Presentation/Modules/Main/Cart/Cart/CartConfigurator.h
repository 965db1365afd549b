#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the cart screen from the shared container, its view already loaded so that its bindings exist before
// the coordinator follows the module's output.
class CartConfigurator {
public:
    CartConfigurator() = delete;

    static ConfiguredModule<CartViewController, CartModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static CartViewModel::Dependencies resolveDependencies();
};
