#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the filter elements demo, which starts with no rows; no route of the showcase opens it.
class UIKitFilterElementsConfigurator {
public:
    UIKitFilterElementsConfigurator() = delete;

    static ConfiguredModule<UIKitFilterElementsViewController, UIKitFilterElementsModuleProtocol> configure();
};
