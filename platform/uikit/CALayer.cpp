/*
 * Stores a layer's shadow opacity limited to 0 through 1, so 1.5 becomes 1.
 */
#include "platform/uikit/CALayer.h"

#include <algorithm>

namespace uikit {

void CALayer::setShadowOpacity(float opacity) { shadowOpacity_ = std::clamp(opacity, 0.0f, 1.0f); }

}  // namespace uikit
