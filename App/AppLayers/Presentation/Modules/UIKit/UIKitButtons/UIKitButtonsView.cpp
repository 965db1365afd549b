/*
 * Makes three buttons that differ in style and title but share one height, then lays them out in a
 * fixed order.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsView.h"

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"

using namespace uikit;

namespace {

// Takes the style from `CommonButton` but returns the button as `ActivityButton`, the type the
// view stores.
std::shared_ptr<ActivityButton> makeShowcaseButton(CommonButton::Style style, const char* title) {
    auto button = CommonButton::create(style);
    button->setHeight(UIKitButtonsView::buttonHeight);
    button->setTitle(title, UIControl::State::normal);
    return button;
}

}  // namespace

std::shared_ptr<UIKitButtonsView> UIKitButtonsView::create(CGRect frame) {
    std::shared_ptr<UIKitButtonsView> view(new UIKitButtonsView(frame));
    // These assignments must come before `setupPage`, since the button pointers are null until
    // then.
    view->btnSolidRed_ = makeShowcaseButton(CommonButton::Style::solidRed, "Solid red");
    view->btnBorderRed_ = makeShowcaseButton(CommonButton::Style::borderRed, "Bordered red");
    view->btnSolidBlue_ = makeShowcaseButton(CommonButton::Style::solidBlue, "Solid blue");
    view->setupPage({view->btnSolidRed_, view->btnBorderRed_, view->btnSolidBlue_});
    return view;
}
