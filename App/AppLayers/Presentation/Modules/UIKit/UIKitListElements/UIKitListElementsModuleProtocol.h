#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the coordinator sees of the list elements demo: nothing to feed or follow.
class UIKitListElementsModuleProtocol : public ShowcaseDemo::ModuleProtocol {};
