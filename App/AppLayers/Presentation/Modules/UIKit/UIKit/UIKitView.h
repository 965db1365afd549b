/*
 * Declares a page whose buttons are built and titled in their member initialisers and then
 * arranged by `create`. The view does not react to taps itself: the controller takes each button
 * from its accessor and binds it to a command.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/UIKit/Common/ShowcasePageView.h"
#include "platform/uikit/controls/UIButton.h"

// The showcase root: nine plain buttons, one per demo or shortcut. Their titles are fixed, never localised.
class UIKitView final : public ShowcasePageView {
public:
    static std::shared_ptr<UIKitView> create(uikit::CGRect frame = {});

    // The accessors return references to the view's own pointers, so copy the pointer to hold a
    // button for longer than the view.
    const std::shared_ptr<uikit::UIButton>& btnInputs() const { return btnInputs_; }
    const std::shared_ptr<uikit::UIButton>& btnButtons() const { return btnButtons_; }
    const std::shared_ptr<uikit::UIButton>& btnListElements() const { return btnListElements_; }
    const std::shared_ptr<uikit::UIButton>& btnProductsList() const { return btnProductsList_; }
    const std::shared_ptr<uikit::UIButton>& btnOtherElements() const { return btnOtherElements_; }
    const std::shared_ptr<uikit::UIButton>& btnPreorderFlow() const { return btnPreorderFlow_; }
    const std::shared_ptr<uikit::UIButton>& btnPromotionFlow() const { return btnPromotionFlow_; }
    const std::shared_ptr<uikit::UIButton>& btnFilterElements() const { return btnFilterElements_; }
    const std::shared_ptr<uikit::UIButton>& btnUserFilters() const { return btnUserFilters_; }

protected:
    using ShowcasePageView::ShowcasePageView;

private:
    // Static because the member initialisers below call it while the view is still under
    // construction.
    static std::shared_ptr<uikit::UIButton> makeButton(const char* title);

    // A new button needs more than a member here: it also goes into the `setupPage` list, and it
    // needs a command, a module output, a binding in both the controller and the view model, and a
    // step in the coordinator.
    std::shared_ptr<uikit::UIButton> btnInputs_ = makeButton("Input fields");
    std::shared_ptr<uikit::UIButton> btnButtons_ = makeButton("Buttons");
    std::shared_ptr<uikit::UIButton> btnListElements_ = makeButton("List elements");
    std::shared_ptr<uikit::UIButton> btnProductsList_ = makeButton("Products list");
    std::shared_ptr<uikit::UIButton> btnOtherElements_ = makeButton("Other elements");
    std::shared_ptr<uikit::UIButton> btnPreorderFlow_ = makeButton("Preoreder");
    std::shared_ptr<uikit::UIButton> btnPromotionFlow_ = makeButton("Promotion list");
    std::shared_ptr<uikit::UIButton> btnFilterElements_ = makeButton("Filter elements");
    std::shared_ptr<uikit::UIButton> btnUserFilters_ = makeButton("Select user filters");
};
