#pragma once

#include "platform/uikit/views/Geometry.h"

namespace uikit {

// A view that answers the mouse wheel itself, before the scroll views around it (a map zooms with it).
class ScrollWheelResponder {
public:
    virtual ~ScrollWheelResponder() = default;

    // The wheel turned by `notches` (positive away from the user; a touchpad turns by fractions) with the pointer
    // at `location`, in the view's coordinates. Answers whether the view took the turn; one it leaves goes on to
    // the views around it.
    virtual bool scrollWheel(CGPoint location, CGFloat notches) = 0;
};

}  // namespace uikit
