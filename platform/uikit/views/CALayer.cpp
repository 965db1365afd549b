/*
 * Clamps the shadow opacity to 0…1 and has the owning view, if there is one, redrawn after
 * changes.
 */
#include "platform/uikit/views/CALayer.h"

#include <algorithm>

#include "platform/uikit/views/UIView.h"

namespace uikit {

void CALayer::setShadowOpacity(float opacity) { set(shadowOpacity_, std::clamp(opacity, 0.0f, 1.0f)); }

void CALayer::changed() {
    if (view_) view_->setNeedsDisplay();
}

}  // namespace uikit
