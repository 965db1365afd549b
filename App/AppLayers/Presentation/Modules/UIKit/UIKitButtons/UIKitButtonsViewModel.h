/*
 * Provides the view model type that the shared demo assembly asks for, with all behaviour
 * inherited and only a name passed to the base.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewModelProtocol.h"

// The buttons demo has nothing to do beyond the buttons themselves.
class UIKitButtonsViewModel final
    : public ShowcaseDemoViewModel<UIKitButtonsViewModelProtocol, UIKitButtonsModuleProtocol> {
public:
    // Uses `new` directly because `std::make_shared` cannot reach the protected constructor.
    static std::shared_ptr<UIKitButtonsViewModel> create() {
        return std::shared_ptr<UIKitButtonsViewModel>(new UIKitButtonsViewModel());
    }

protected:
    UIKitButtonsViewModel() : ShowcaseDemoViewModel("UIKitButtonsViewModel") {}
};
