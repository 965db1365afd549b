#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the new password step from the shared container.
class NewPasswordConfigurator {
public:
    NewPasswordConfigurator() = delete;

    static ConfiguredModule<NewPasswordViewController, NewPasswordModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static NewPasswordViewModel::Dependencies resolveDependencies();
};
