#pragma once

#include "platform/uikit/Geometry.h"

namespace uikit {
class UIView;
}

// Clips to the bounds with rounded corners, rasterised at the main screen's scale (also for radius 0).
void roundCorners(uikit::UIView& view, uikit::CGFloat radius);
// Removes every current subview from the view.
void removeAllSubviews(uikit::UIView& view);
