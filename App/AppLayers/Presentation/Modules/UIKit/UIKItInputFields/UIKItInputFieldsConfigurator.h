#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewController.h"
#include "App/Shell/Coordinator/ScreenModule.h"

// Builds the input fields demo; it needs nothing from the container.
class UIKItInputFieldsConfigurator {
public:
    UIKItInputFieldsConfigurator() = delete;

    static ConfiguredModule<UIKItInputFieldsViewController, UIKItInputFieldsModuleProtocol> configure();
};
