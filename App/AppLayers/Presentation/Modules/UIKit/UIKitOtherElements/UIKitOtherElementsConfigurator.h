#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the other elements demo; it needs nothing from the container.
class UIKitOtherElementsConfigurator {
public:
    UIKitOtherElementsConfigurator() = delete;

    static ConfiguredModule<UIKitOtherElementsViewController, UIKitOtherElementsModuleProtocol> configure();
};
