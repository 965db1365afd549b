/*
 * Pins a hosted view to its superview's edges and animates its pressed and resting looks. Each
 * release case undoes just what the matching press case changed, so both calls need the same
 * animation. For `highlight` the original colour travels from press to release in an optional that
 * the caller owns.
 */
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerCargo.h"

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"

using uikit::CGAffineTransform;
using uikit::UIView;
using uikit::UIViewAnimationOptions;

namespace {

constexpr double feedbackDuration = 0.15;
// A tap lifted after 0.05 s starts its release at 0.20 s, when the press, done at 0.15 s, has
// already been seen in full.
constexpr double releaseDelay = 0.15;
constexpr uikit::CGFloat pressedScale = 0.96;

}  // namespace

// The cargo must already have a superview. Right and bottom offsets are negated because they are
// measured from the superview's own far edges: a bottom inset of 4 in a height of 80 puts the edge
// at 76.
void pinCargoView(UIView& cargo, uikit::UIEdgeInsets insets) {
    cargo.remakeConstraints([insets](uikit::ConstraintMaker& make) {
        make.left().equalToSuperview().offset(insets.left);
        make.right().equalToSuperview().offset(-insets.right);
        make.top().equalToSuperview().offset(insets.top);
        make.bottom().equalToSuperview().offset(-insets.bottom);
    });
}

// The block holds references to the cargo and to `savedBackground`, so both must outlive it.
void animateCargoPressed(UIView& cargo, ContainerTouchAnimation animation,
                         std::optional<uikit::UIColor>& savedBackground) {
    UIView::animate(feedbackDuration, 0, UIViewAnimationOptions::none, [&cargo, animation, &savedBackground] {
        switch (animation) {
            case ContainerTouchAnimation::press:
                cargo.setTransform(CGAffineTransform::scale(pressedScale, pressedScale));
                break;
            case ContainerTouchAnimation::highlight:
                savedBackground = cargo.backgroundColor();
                cargo.setBackgroundColor(uikit::UIColor::lightGray());
                break;
            case ContainerTouchAnimation::opacityPress:
                cargo.setTransform(CGAffineTransform::scale(pressedScale, pressedScale));
                cargo.setAlpha(0.5);
                break;
            case ContainerTouchAnimation::opacity: cargo.setAlpha(0.5); break;
        }
    });
}

void animateCargoReleased(UIView& cargo, ContainerTouchAnimation animation,
                          const std::optional<uikit::UIColor>& savedBackground) {
    // Taken by value before the animation, so the block does not depend on the caller's storage. A
    // cargo that had no colour comes back as clear.
    const auto restored = savedBackground.value_or(uikit::UIColor::clear());
    UIView::animate(feedbackDuration, releaseDelay, UIViewAnimationOptions::none, [&cargo, animation, restored] {
        switch (animation) {
            case ContainerTouchAnimation::press: cargo.setTransform(CGAffineTransform::identity()); break;
            case ContainerTouchAnimation::highlight: cargo.setBackgroundColor(restored); break;
            case ContainerTouchAnimation::opacityPress:
                cargo.setTransform(CGAffineTransform::identity());
                cargo.setAlpha(1);
                break;
            case ContainerTouchAnimation::opacity: cargo.setAlpha(1); break;
        }
    });
}
