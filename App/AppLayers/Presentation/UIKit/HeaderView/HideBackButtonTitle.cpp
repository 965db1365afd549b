/*
 * Replaces the back item on the controller underneath, because UIKit takes a pushed screen's back
 * button from there.
 */
#include "App/AppLayers/Presentation/UIKit/HeaderView/HideBackButtonTitle.h"

#include "platform/uikit/controllers/UIViewController.h"

void hideBackButtonTitle(uikit::UIViewController& controller) {
    controller.navigationItem().backBarButtonItem =
        uikit::UIBarButtonItem::create(std::string{}, uikit::UIBarButtonItem::Style::plain);
}
