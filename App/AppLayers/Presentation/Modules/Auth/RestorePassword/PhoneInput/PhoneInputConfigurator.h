#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/PhoneInput/PhoneInputViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the phone step for a restore started from `context`; the flow then sends the digest into its input.
class PhoneInputConfigurator {
public:
    PhoneInputConfigurator() = delete;

    static ConfiguredModule<PhoneInputViewController, PhoneInputModuleProtocol> configure(
        const RestorePasswordContext& context);
    // A missing registration stops the program with "not implemented".
    static PhoneInputViewModel::Dependencies resolveDependencies();
};
