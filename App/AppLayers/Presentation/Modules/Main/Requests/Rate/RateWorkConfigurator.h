#pragma once

#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the rating screen from the shared container; the flow puts the request id into
// `moduleInput().requestId`.
class RateWorkConfigurator {
public:
    RateWorkConfigurator() = delete;

    static ConfiguredModule<RateWorkViewController, RateWorkModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static RateWorkViewModel::Dependencies resolveDependencies();
};
