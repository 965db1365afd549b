/*
 * Creates the page, then hands setupPage the radio group first and the check-box list second.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitListElements/UIKitListElementsView.h"

std::shared_ptr<UIKitListElementsView> UIKitListElementsView::create(uikit::CGRect frame) {
    std::shared_ptr<UIKitListElementsView> view(new UIKitListElementsView(frame));
    view->setupPage({view->radioGroup_, view->checkBoxList_});
    return view;
}
