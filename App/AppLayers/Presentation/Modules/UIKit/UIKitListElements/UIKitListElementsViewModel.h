#pragma once

#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsViewModelProtocol.h"

// Fills the radio group and the check-box list with fixed samples and writes each radio choice to the console.
class UIKitListElementsViewModel final
    : public ShowcaseDemoViewModel<UIKitListElementsViewModelProtocol, UIKitListElementsModuleProtocol> {
public:
    static std::shared_ptr<UIKitListElementsViewModel> create();

    static std::vector<RadioGroupView::Item> sampleRadioItems();
    // Each row's id is a new random UUID.
    static std::vector<ListCheckBoxView::Item> sampleCheckBoxItems();

protected:
    UIKitListElementsViewModel() : ShowcaseDemoViewModel("UIKitListElementsViewModel") {}

private:
    void bind();
};
