/*
 * Constructs the view, whose three inputs already exist by then, and passes them to `setupPage` in
 * the order given.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKItInputFields/UIKItInputFieldsView.h"

std::shared_ptr<UIKItInputFieldsView> UIKItInputFieldsView::create(uikit::CGRect frame) {
    std::shared_ptr<UIKItInputFieldsView> view(new UIKItInputFieldsView(frame));
    view->setupPage({view->tfTest_, view->tfTest2_, view->tfTest3_});
    return view;
}
