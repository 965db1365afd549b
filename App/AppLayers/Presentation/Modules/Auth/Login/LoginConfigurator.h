#pragma once

#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the login screen from the shared container.
class LoginConfigurator {
public:
    LoginConfigurator() = delete;

    static ConfiguredModule<LoginViewController, LoginModuleProtocol> configure();
    // A missing registration stops the program with "not implemented"; the fetcher is a new one each time.
    static LoginViewModel::Dependencies resolveDependencies();
};
