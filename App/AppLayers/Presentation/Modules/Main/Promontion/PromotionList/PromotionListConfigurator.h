#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the promotion list with a loader of its own; the first page is asked for at once. A flow shows the
// controller and follows `promotion` and `changeContract`.
class PromotionListConfigurator {
public:
    PromotionListConfigurator() = delete;

    static ConfiguredModule<PromotionListViewController, PromotionListModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static PromotionListViewModel::Dependencies resolveDependencies();
};
