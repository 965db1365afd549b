#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the buttons demo; it needs nothing from the container.
class UIKitButtonsConfigurator {
public:
    UIKitButtonsConfigurator() = delete;

    static ConfiguredModule<UIKitButtonsViewController, UIKitButtonsModuleProtocol> configure();
};
