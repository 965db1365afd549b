#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the coordinator sees of the input fields demo: nothing to feed or follow.
class UIKItInputFieldsModuleProtocol : public ShowcaseDemo::ModuleProtocol {};
