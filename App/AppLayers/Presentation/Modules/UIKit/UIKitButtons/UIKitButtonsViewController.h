#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewModelProtocol.h"

// The buttons demo, without a title: "Solid red" switches "Solid blue" between enabled and disabled.
class UIKitButtonsViewController final
    : public ShowcaseViewController<UIKitButtonsView, UIKitButtonsViewModelProtocol> {
public:
    static std::shared_ptr<UIKitButtonsViewController> create();
    ~UIKitButtonsViewController() override;

    void viewDidLoad() override;

protected:
    UIKitButtonsViewController() : ShowcaseViewController(Bar::shownWhileOnScreen) {}

private:
    void setupBindings();
};
