/*
 * Makes the nine plain system buttons and gives them to the page in a fixed order. The buttons are
 * built by the header's member initialisers through `makeButton`, so `create` finds them ready
 * when it calls `setupPage`.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitView.h"

using namespace uikit;

std::shared_ptr<UIKitView> UIKitView::create(CGRect frame) {
    std::shared_ptr<UIKitView> view(new UIKitView(frame));
    view->setupPage({view->btnInputs_, view->btnButtons_, view->btnListElements_, view->btnProductsList_,
                     view->btnOtherElements_, view->btnPreorderFlow_, view->btnPromotionFlow_,
                     view->btnFilterElements_, view->btnUserFilters_});
    return view;
}

std::shared_ptr<UIButton> UIKitView::makeButton(const char* title) {
    auto button = UIButton::create(UIButton::ButtonType::system);
    button->setTitle(title, UIControl::State::normal);
    return button;
}
