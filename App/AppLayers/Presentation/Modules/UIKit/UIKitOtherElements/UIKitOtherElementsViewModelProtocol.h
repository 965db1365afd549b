#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the other elements demo's controller sees of its view model.
class UIKitOtherElementsViewModelProtocol : public ShowcaseDemo::ViewModelProtocol {};
