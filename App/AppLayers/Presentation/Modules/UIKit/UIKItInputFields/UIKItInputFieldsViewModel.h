#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsViewModelProtocol.h"

// The input fields demo validates in its controller; the view model has nothing to do.
class UIKItInputFieldsViewModel final
    : public ShowcaseDemoViewModel<UIKItInputFieldsViewModelProtocol, UIKItInputFieldsModuleProtocol> {
public:
    static std::shared_ptr<UIKItInputFieldsViewModel> create() {
        return std::shared_ptr<UIKItInputFieldsViewModel>(new UIKItInputFieldsViewModel());
    }

protected:
    UIKItInputFieldsViewModel() : ShowcaseDemoViewModel("UIKItInputFieldsViewModel") {}
};
