#pragma once

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcaseViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsView.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsViewModelProtocol.h"

// The filter elements demo: the filter container shows the view model's rows and each filter action is written
// to the console.
class UIKitFilterElementsViewController final
    : public ShowcaseViewController<UIKitFilterElementsView, UIKitFilterElementsViewModelProtocol> {
public:
    static std::shared_ptr<UIKitFilterElementsViewController> create();
    ~UIKitFilterElementsViewController() override;

    void viewDidLoad() override;

    // The console line of one action: its model id, type, values, lower and upper bound (0 when absent).
    static std::string actionLine(const FilterContainerView::Action& action);

protected:
    UIKitFilterElementsViewController() = default;

private:
    void bindViewModel(const UIKitFilterElementsViewModelProtocol::Bindings& bindings);
    void bindActions();
};
