#include "platform/uikit/controls/UISwitch.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace uikit {

UISwitch::UISwitch() : UIControl({0, 0, 51, 31}) {
    for (const auto axis : {UILayoutAxis::horizontal, UILayoutAxis::vertical})
        setContentHuggingPriority(UILayoutPriorityDefaultHigh, axis);
}

void UISwitch::setOn(bool on, bool /*animated*/) {
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::didTapInside(CGPoint) {
    on_ = !on_;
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
    const CGFloat diameter = track.height() - 4;
    const CGRect thumb{on_ ? track.maxX() - 2 - diameter : track.minX() + 2, track.minY() + 2, diameter, diameter};
    context.saveGState();
    context.setShadow({0, 3}, 8, UIColor(0, 0, 0, 0.15));
    context.fillPath(UIBezierPath::ovalIn(thumb), thumbTintColor_.value_or(UIColor::white()));
    context.restoreGState();
    auto rim = UIBezierPath::ovalIn(thumb.insetBy(0.25, 0.25));
    rim.lineWidth = 0.5;
    context.strokePath(rim, UIColor(0, 0, 0, 0.04));
    context.restoreGState();
}

}  // namespace uikit
