#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/views/Geometry.h"

namespace uikit {
class ConstraintMaker;
class UIView;
}  // namespace uikit

// Clips to the bounds with rounded corners, rasterised at the main screen's scale (also for radius 0).
void roundCorners(uikit::UIView& view, uikit::CGFloat radius);
// Removes every current subview from the view.
void removeAllSubviews(uikit::UIView& view);

// Wrapping: a new plain container, placed by constraints, holds the view pinned to it as each helper says. The
// caller adds the container to its own layout, typically as an arranged subview of a stack.
struct WrapOffsets {
    uikit::CGFloat left = 0;
    uikit::CGFloat right = 0;
    uikit::CGFloat top = 0;
    uikit::CGFloat bottom = 0;
};
// Each edge the inset inside the container's.
std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, uikit::UIEdgeInsets insets);
// Each edge at the container's plus its offset: a negative right or bottom offset moves that edge inward.
std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, WrapOffsets offsets);
// Whatever constraints `pinning` makes for the view, its superview being the container.
std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, const std::function<void(uikit::ConstraintMaker&)>& pinning);
// Left, top and bottom at the container's; the right free.
std::shared_ptr<uikit::UIView> wrappedAlignedLeft(uikit::UIView& view);
// Centred horizontally; top and bottom at the container's.
std::shared_ptr<uikit::UIView> wrappedCenteredX(uikit::UIView& view);
// Right, top and bottom at the container's; the left free.
std::shared_ptr<uikit::UIView> wrappedAlignedRight(uikit::UIView& view);
// Centred vertically; left and right at the container's.
std::shared_ptr<uikit::UIView> wrappedCenteredY(uikit::UIView& view);
// Left, right and bottom at the container's; the top not above the container's.
std::shared_ptr<uikit::UIView> wrappedAlignedBottom(uikit::UIView& view);
