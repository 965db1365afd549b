#pragma once

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseDemo.h"

// What the input fields demo's controller sees of its view model.
class UIKItInputFieldsViewModelProtocol : public ShowcaseDemo::ViewModelProtocol {};
