#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewModel.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the showcase root; building it reloads the text table from the app bundle.
class UIKitConfigurator {
public:
    UIKitConfigurator() = delete;

    static ConfiguredModule<UIKitViewController, UIKitModuleProtocol> configure();
    // A missing registration stops the program with "not implemented".
    static UIKitViewModel::Dependencies resolveDependencies();
};
