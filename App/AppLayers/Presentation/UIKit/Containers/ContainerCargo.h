#pragma once

#include <optional>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/views/UIColor.h"

namespace uikit {
class UIView;
}

// What the three container cells share: pinning the hosted view, and the touch feedback on it.

// The touch feedback a container gives its hosted view.
enum class ContainerTouchAnimation { press, highlight, opacityPress, opacity };

// Replaces the cargo view's constraints by its four edges at `insets` inside its superview.
void pinCargoView(uikit::UIView& cargo, uikit::UIEdgeInsets insets);

// The pressed look of `animation`, over 0.15 s; `highlight` keeps the cargo's colour in `savedBackground`.
void animateCargoPressed(uikit::UIView& cargo, ContainerTouchAnimation animation,
                         std::optional<uikit::UIColor>& savedBackground);
// Back to the resting look, over 0.15 s after a delay of 0.15 s.
void animateCargoReleased(uikit::UIView& cargo, ContainerTouchAnimation animation,
                          const std::optional<uikit::UIColor>& savedBackground);
