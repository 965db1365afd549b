/*
 * Lays a translucent grey layer with a spinner over a view and fades it in and out. Showing
 * attaches the layer, constrains it and fades it in; hiding fades it out and removes it when the
 * animation completes. One flag joins hiding, its completion and the call that takes hiding back:
 * the completion removes the layer only if the flag is still set.
 */
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;
using uikit::UIActivityIndicatorView;

CustomActivityView::CustomActivityView()
    : aivLoading_(UIActivityIndicatorView::create(UIActivityIndicatorView::Style::whiteLarge)) {
    setBackgroundColor(uikit::UIColor::gray().withAlphaComponent(0.3));
    // Makes assistive technologies pass over the sibling views that the layer covers.
    setAccessibilityViewIsModal(true);
}

std::shared_ptr<CustomActivityView> CustomActivityView::create() {
    std::shared_ptr<CustomActivityView> overlay(new CustomActivityView());
    overlay->addSubview(overlay->aivLoading_);
    overlay->aivLoading_->makeConstraints([](ConstraintMaker& make) { make.center().equalToSuperview(); });
    overlay->aivLoading_->startAnimating();
    return overlay;
}

namespace {

// Only a header that is a direct subview counts: one nested deeper lies under the overlay.
std::shared_ptr<HeaderView> directHeader(const uikit::UIView& view) {
    // The first match in subview order wins; with no header the result is null and the layer
    // starts at the top.
    for (const auto& subview : view.subviews())
        if (auto header = std::dynamic_pointer_cast<HeaderView>(subview)) return header;
    return nullptr;
}

}  // namespace

void CustomActivityView::show(uikit::UIView& view) {
    // Added first, because the constraints below refer to the superview and to a header beside the
    // layer.
    view.addSubview(sharedAs<uikit::UIView>());
    const auto header = directHeader(view);
    makeConstraints([&header](ConstraintMaker& make) {
        // The header stays uncovered, so that its back button still takes taps.
        if (header)
            make.top().equalTo(header->bottomAnchor());
        else
            make.top().equalToSuperview();
        make.left().right().bottom().equalToSuperview();
    });
    // Starts fully transparent, so the fade has something to run from.
    setAlpha(0);
    fade(1);
}

void CustomActivityView::hide() {
    // Set before the fade starts, because the completion reads it.
    hiding_ = true;
    const auto weak = weakAs<CustomActivityView>();
    fade(0, [weak](bool) {
        const auto self = weak.lock();
        // A hide taken back during the fade has cleared the flag, so this completion leaves the
        // layer where it is.
        if (self && self->hiding_) self->removeFromSuperview();
    });
}

void CustomActivityView::cancelHide() {
    // Without a fade-out under way there is nothing to take back, and a visible layer does not
    // animate again.
    if (!hiding_) return;
    hiding_ = false;
    fade(1);
}

void CustomActivityView::fade(uikit::CGFloat alpha, std::function<void(bool)> completion) {
    // The animation holds the layer weakly, so a running fade does not keep it alive once the view
    // tree has let it go.
    const auto weak = weakAs<CustomActivityView>();
    UIView::animate(
        fadeDuration,
        [weak, alpha] {
            if (const auto self = weak.lock()) self->setAlpha(alpha);
        },
        std::move(completion));
}
