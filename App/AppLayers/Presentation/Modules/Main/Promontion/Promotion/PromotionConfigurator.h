#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the card of `promotion`. A flow pushes the controller and follows `showCatalog` (the promotion's products)
// and `changeContract`.
class PromotionConfigurator {
public:
    PromotionConfigurator() = delete;

    static ConfiguredModule<PromotionViewController, PromotionModuleProtocol> configure(const corvel::Promotion& promotion);
    // A missing registration stops the program with "not implemented".
    static PromotionViewModel::Dependencies resolveDependencies();
};
