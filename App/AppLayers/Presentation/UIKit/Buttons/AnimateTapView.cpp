/*
 * Gives a plain view a fade while it is touched, passing every touch on to UIView so that the
 * usual handling still takes place.
 */
#include "App/AppLayers/Presentation/UIKit/Buttons/AnimateTapView.h"

std::shared_ptr<AnimateTapView> AnimateTapView::create(uikit::CGRect frame) {
    return std::shared_ptr<AnimateTapView>(new AnimateTapView(frame));
}

void AnimateTapView::touchesBegan(const uikit::UITouches& touches) {
    pressFade_.began(*this);
    UIView::touchesBegan(touches);
}

void AnimateTapView::touchesEnded(const uikit::UITouches& touches) {
    pressFade_.ended(*this);
    UIView::touchesEnded(touches);
}

// Cancelled touches end the fade just as lifted ones do, or the view would stay dimmed.
void AnimateTapView::touchesCancelled(const uikit::UITouches& touches) {
    pressFade_.ended(*this);
    UIView::touchesCancelled(touches);
}
