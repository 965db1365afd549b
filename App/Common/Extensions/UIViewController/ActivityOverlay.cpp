/*
 * Covers a container with a single activity overlay and takes it away again. No reference to the
 * overlay is stored: each call looks for it among the container's direct subviews, and that search
 * is what prevents a second one.
 */
#include "App/Common/Extensions/UIViewController/ActivityOverlay.h"

#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/views/UIView.h"

namespace {

std::shared_ptr<CustomActivityView> shownOverlay(const uikit::UIView& container) {
    for (const auto& subview : container.subviews())
        if (auto overlay = std::dynamic_pointer_cast<CustomActivityView>(subview)) return overlay;
    return nullptr;
}

void showOverlay(uikit::UIView& container, bool show) {
    const auto overlay = shownOverlay(container);
    if (show) {
        // An overlay that is found may be fading out, so its hiding is cancelled rather than a new
        // one added.
        if (!overlay)
            CustomActivityView::create()->show(container);
        else
            overlay->cancelHide();
    } else if (overlay && !overlay->isHiding()) {
        // A fade already under way is left to finish.
        overlay->hide();
    }
}

}  // namespace

void showCustomActivity(uikit::UIViewController& controller, bool show) {
    if (!controller.isViewLoaded()) return;
    showOverlay(*controller.view(), show);
}

void showCustomActivity(uikit::UIView& view, bool show) {
    view.endEditing(true);
    showOverlay(view, show);
}

rx::Binder<bool> networkActivityBinding(const std::shared_ptr<uikit::UIViewController>& controller) {
    return rx::Binder<bool>(controller, [](uikit::UIViewController& target, bool active) {
        // Asking for the view loads it, so the isViewLoaded check in showCustomActivity passes
        // afterwards.
        target.view()->endEditing(true);
        showCustomActivity(target, active);
    });
}
