/*
 * Fades a view in or out as a view controller transition and tells the context how it ended.
 */
#include "App/AppLayers/Presentation/UIKit/Alert/AlertPresentAnimationController.h"

#include "platform/uikit/views/UIView.h"

using Key = uikit::UIViewControllerContextTransitioning::Key;

void AlertPresentAnimationController::animateTransition(
    const std::shared_ptr<uikit::UIViewControllerContextTransitioning>& context) {
    auto view = context->view(Key::to);
    if (!view) view = context->view(Key::from);
    if (!view) return;
    const auto container = context->containerView();
    container->addSubview(view);
    const bool fadeIn = fading_ == FadeType::fadeIn;
    // A fade in needs a transparent start, while a fade out runs from the view's present alpha.
    if (fadeIn) view->setAlpha(0);
    uikit::UIView::animate(
        duration, [view, fadeIn] { view->setAlpha(fadeIn ? 1 : 0); },
        [context, view](bool) {
            // A cancelled transition takes its view off the container before the context hears of
            // it.
            const bool cancelled = context->transitionWasCancelled();
            if (cancelled) view->removeFromSuperview();
            context->completeTransition(!cancelled);
        });
}
