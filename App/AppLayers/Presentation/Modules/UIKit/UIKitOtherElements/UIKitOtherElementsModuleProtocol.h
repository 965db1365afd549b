#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the coordinator sees of the other elements demo: nothing to feed or follow.
class UIKitOtherElementsModuleProtocol : public ShowcaseDemo::ModuleProtocol {};
