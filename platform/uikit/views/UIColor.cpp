/*
 * Clamps colour components into 0…1 on construction, which withAlphaComponent also passes through,
 * and prints them as text.
 */
#include "platform/uikit/views/UIColor.h"

#include <algorithm>
#include <cstdio>

namespace uikit {

UIColor::UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
    : red_(std::clamp(red, 0.0, 1.0)),
      green_(std::clamp(green, 0.0, 1.0)),
      blue_(std::clamp(blue, 0.0, 1.0)),
      alpha_(std::clamp(alpha, 0.0, 1.0)) {}

UIColor UIColor::withAlphaComponent(CGFloat alpha) const { return {red_, green_, blue_, alpha}; }

std::string UIColor::description() const {
    char text[64];
    // Clamping keeps each number to a few characters, so the text fits the buffer easily.
    std::snprintf(text, sizeof text, "UIColor(%.3f %.3f %.3f %.3f)", red_, green_, blue_, alpha_);
    return text;
}

}  // namespace uikit
