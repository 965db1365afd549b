#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the list elements demo; it needs nothing from the container.
class UIKitListElementsConfigurator {
public:
    UIKitListElementsConfigurator() = delete;

    static ConfiguredModule<UIKitListElementsViewController, UIKitListElementsModuleProtocol> configure();
};
