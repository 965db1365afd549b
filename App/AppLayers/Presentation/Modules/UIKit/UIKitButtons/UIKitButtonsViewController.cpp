/*
 * Runs the demo's one interaction inside the controller: a tap on the red button reads the blue
 * button's present state, inverts it and writes it back as both opacity and enabled flag. No
 * separate flag is kept, so the button itself is the only record.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitButtons/UIKitButtonsViewController.h"

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "platform/uikit/controls/Streams.h"

std::shared_ptr<UIKitButtonsViewController> UIKitButtonsViewController::create() {
    return std::shared_ptr<UIKitButtonsViewController>(new UIKitButtonsViewController());
}

UIKitButtonsViewController::~UIKitButtonsViewController() {
    logRelease("UIKitButtonsViewController");
}

void UIKitButtonsViewController::viewDidLoad() {
    ShowcaseViewController::viewDidLoad();
    setupBindings();
    bindError();
}

void UIKitButtonsViewController::setupBindings() {
    hideBackButtonTitle();
    const auto& view = *customView();
    // Weak, so that the subscription's closure does not keep the button alive.
    std::weak_ptr<ActivityButton> solidBlue = view.btnSolidBlue();
    uikit::tap(view.btnSolidRed())
        .map([solidBlue](rx::Unit) {
            const auto button = solidBlue.lock();
            // Gives the next state: an enabled button yields false and is dimmed and disabled, and
            // the following tap yields true and restores opacity 1.0. A button that is gone also
            // yields false.
            return button && !button->isEnabled();
        })
        .bind(rx::Binder<bool>(view.btnSolidBlue(),
                               [](ActivityButton& button, bool enabled) {
                                   button.setAlpha(enabled ? 1.0 : CommonButton::disabledAlpha);
                                   button.setEnabled(enabled);
                               }))
        .disposed(bag_);
}
