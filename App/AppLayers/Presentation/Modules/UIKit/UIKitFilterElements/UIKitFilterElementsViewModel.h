/*
 * Supplies the view model of the filter demo, which adds a factory and a name string to the shared
 * base; rows appear when someone accepts a list into its items relay.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewModelProtocol.h"

// Holds the filter rows the demo shows, none at first.
class UIKitFilterElementsViewModel final
    : public ShowcaseDemoViewModel<UIKitFilterElementsViewModelProtocol, UIKitFilterElementsModuleProtocol> {
public:
    static std::shared_ptr<UIKitFilterElementsViewModel> create() {
        // The constructor is protected, so std::make_shared could not call it.
        return std::shared_ptr<UIKitFilterElementsViewModel>(new UIKitFilterElementsViewModel());
    }

protected:
    UIKitFilterElementsViewModel() : ShowcaseDemoViewModel("UIKitFilterElementsViewModel") {}
};
