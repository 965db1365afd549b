#include "platform/uikit/controls/UISwitch.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace uikit {

namespace {

// The thumb lies this far inside the track; its shadow falls below it.
constexpr CGFloat thumbInset = 2;
constexpr CGSize thumbShadowOffset{0, 3};
constexpr CGFloat thumbShadowBlur = 8;

}  // namespace

UISwitch::UISwitch() : UIControl({0, 0, 51, 31}) {
    for (const auto axis : {UILayoutAxis::horizontal, UILayoutAxis::vertical})
        setContentHuggingPriority(UILayoutPriorityDefaultHigh, axis);
}

void UISwitch::setOn(bool on, bool /*animated*/) {
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::didTapInside(CGPoint) {
    setOn(!on_);
    sendActions(Event::valueChanged);
}

void UISwitch::draw(CGContext& context, CGRect /*rect*/) const {
    static const UIColor green{52.0 / 255, 199.0 / 255, 89.0 / 255};
    // Translucent, as on the phone: light grey on white, and a background colour given to the switch shows through.
    static const UIColor offTrack{120.0 / 255, 120.0 / 255, 128.0 / 255, 0.16};
    const CGRect track{bounds().minX(), bounds().minY(), 51, 31};
    context.saveGState();
    if (!isEnabled()) context.setAlpha(0.5);
    // Off, a switch given a background colour shows it (rounded by its layer) in place of the plain track.
    if (on_ || !backgroundColor()) context.fillRoundedRect(track, track.height() / 2, on_ ? onTintColor_.value_or(green) : offTrack);
    const CGFloat diameter = track.height() - 2 * thumbInset;
    const CGRect thumb{on_ ? track.maxX() - thumbInset - diameter : track.minX() + thumbInset, track.minY() + thumbInset,
                       diameter, diameter};
    context.saveGState();
    context.setShadow(thumbShadowOffset, thumbShadowBlur, UIColor(0, 0, 0, 0.15));
    context.fillPath(UIBezierPath::ovalIn(thumb), thumbTintColor_.value_or(UIColor::white()));
    context.restoreGState();
    auto rim = UIBezierPath::ovalIn(thumb.insetBy(0.25, 0.25));
    rim.lineWidth = 0.5;
    context.strokePath(rim, UIColor(0, 0, 0, 0.04));
    context.restoreGState();
}

CGRect UISwitch::drawingArea(CGRect bounds) const {
    // A blur's radius is half its blur, and three of them hold all that shows, one point more for rounding.
    const CGFloat spread = 3 * thumbShadowBlur / 2 + 1;
    CGRect shadows = CGRect{bounds.minX(), bounds.minY(), 51, 31}.insetBy(thumbInset - spread, thumbInset - spread);
    shadows.origin.x += thumbShadowOffset.width;
    shadows.origin.y += thumbShadowOffset.height;
    return bounds.unionWith(shadows);
}

}  // namespace uikit
