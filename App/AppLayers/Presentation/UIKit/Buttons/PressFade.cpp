/*
 * Fades a touched view to a fixed alpha and back after release; the one recorded alpha links the
 * press, the release and any change of look in between.
 */
#include "App/AppLayers/Presentation/UIKit/Buttons/PressFade.h"

#include "platform/uikit/views/UIView.h"

using uikit::UIView;
using uikit::UIViewAnimationOptions;

void PressFade::began(UIView& view) {
    // A second finger on a pressed view keeps the alpha the first one found.
    if (!restingAlpha_) restingAlpha_ = view.alpha();
    UIView::animate(duration, 0, UIViewAnimationOptions::none, [&view] { view.setAlpha(pressedAlpha); });
}

void PressFade::ended(UIView& view) {
    const uikit::CGFloat target = restingAlpha_.value_or(1);
    // The target is copied out first, so the delayed fade keeps it while the next press can record
    // a fresh alpha.
    restingAlpha_.reset();
    UIView::animate(duration, releaseDelay, UIViewAnimationOptions::none, [&view, target] { view.setAlpha(target); });
}

void PressFade::setRestingAlpha(UIView& view, uikit::CGFloat alpha) {
    if (restingAlpha_)
        restingAlpha_ = alpha;
    else
        view.setAlpha(alpha);
}
