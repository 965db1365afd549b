#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the coordinator sees of the buttons demo: nothing to feed or follow.
class UIKitButtonsModuleProtocol : public ShowcaseDemo::ModuleProtocol {};
