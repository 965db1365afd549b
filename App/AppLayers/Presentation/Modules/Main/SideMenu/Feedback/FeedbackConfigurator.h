#pragma once

#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the feedback form from the shared container. A question about an order puts the order's id into
// `moduleInput().orderId`.
class FeedbackConfigurator {
public:
    FeedbackConfigurator() = delete;

    static ConfiguredModule<FeedbackViewController, FeedbackModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static FeedbackViewModel::Dependencies resolveDependencies();
};
