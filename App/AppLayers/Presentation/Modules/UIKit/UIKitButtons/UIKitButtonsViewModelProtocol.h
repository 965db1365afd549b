#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the buttons demo's controller sees of its view model.
class UIKitButtonsViewModelProtocol : public ShowcaseDemo::ViewModelProtocol {};
