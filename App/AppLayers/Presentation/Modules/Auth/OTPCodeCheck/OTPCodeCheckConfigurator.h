#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/OTPCodeCheck/OTPCodeCheckViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// The code check is assembled by the coordinator that opens it; this resolves what its view model needs.
class OTPCodeCheckConfigurator {
public:
    OTPCodeCheckConfigurator() = delete;

    // A missing registration stops the program with "not implemented"; the fetcher is a new one each time.
    static OTPCodeCheckViewModel::Dependencies resolveDependencies();
    // What every opener does before it follows the outputs and pushes the controller: the controller, its view
    // model for the flow, and the started flow's session sent in once the model exists.
    static ConfiguredModule<OTPCodeCheckViewController, OTPCodeCheckModuleProtocol> assemble(
        OTPCodeCheckViewModel::ModuleType moduleType, const corvel::SessionInfo& session);
};
