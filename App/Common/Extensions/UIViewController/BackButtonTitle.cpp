/*
 * Gives the controller's own navigation item a back button with an empty title for the next screen
 * to show.
 */
#include "App/Common/Extensions/UIViewController/BackButtonTitle.h"

#include <string>

#include "platform/uikit/controllers/UIViewController.h"

void hideBackButtonTitle(uikit::UIViewController& controller) {
    controller.navigationItem().backBarButtonItem =
        uikit::UIBarButtonItem::create(std::string(), uikit::UIBarButtonItem::Style::plain);
}
