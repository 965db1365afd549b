#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitOtherElements/UIKitOtherElementsViewModelProtocol.h"

// The other elements demo shows fixed samples; the view model has nothing to do.
class UIKitOtherElementsViewModel final
    : public ShowcaseDemoViewModel<UIKitOtherElementsViewModelProtocol, UIKitOtherElementsModuleProtocol> {
public:
    static std::shared_ptr<UIKitOtherElementsViewModel> create() {
        return std::shared_ptr<UIKitOtherElementsViewModel>(new UIKitOtherElementsViewModel());
    }

protected:
    UIKitOtherElementsViewModel() : ShowcaseDemoViewModel("UIKitOtherElementsViewModel") {}
};
