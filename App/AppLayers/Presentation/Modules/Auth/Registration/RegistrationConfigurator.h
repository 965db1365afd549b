#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the registration form from the shared container.
class RegistrationConfigurator {
public:
    RegistrationConfigurator() = delete;

    static ConfiguredModule<RegistrationViewController, RegistrationModuleProtocol> configure();
    // A missing registration stops the program with "not implemented"; both settings fields get the one service.
    static RegistrationViewModel::Dependencies resolveDependencies();
};
