#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What a flow sees of the filter elements demo: nothing to feed or follow.
class UIKitFilterElementsModuleProtocol : public ShowcaseDemo::ModuleProtocol {};
