#pragma once

#include "App/AppLayers/Presentation/Modules/Launch/LaunchModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewController.h"
#include "App/AppLayers/Presentation/Modules/Launch/LaunchViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the launch screen from the shared container.
class LaunchConfigurator {
public:
    LaunchConfigurator() = delete;

    static ConfiguredModule<LaunchViewController, LaunchModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static LaunchViewModel::Dependencies resolveDependencies();
};
