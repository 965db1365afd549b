/*
 * Flips its state on a tap and reports valueChanged; setOn changes it without an event.
 */
#include "platform/uikit/UISwitch.h"

namespace uikit {

UISwitch::UISwitch() : UIControl({0, 0, 51, 31}) {}

void UISwitch::setOn(bool on, bool /*animated*/) {
    on_ = on;
    setNeedsDisplay();
}

void UISwitch::didTapInside(CGPoint) {
    on_ = !on_;
    sendActions(Event::valueChanged);
}

}  // namespace uikit
