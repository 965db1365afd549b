#pragma once

#include <optional>

#include "platform/uikit/views/Geometry.h"

namespace uikit {
class UIView;
}

// The touch feedback of buttons and tappable areas: half transparent while touched, then back to the alpha the
// view rested at before the press (its enabled or disabled look) shortly after the finger lifts.
class PressFade {
public:
    static constexpr double duration = 0.15;
    static constexpr double releaseDelay = 0.15;
    static constexpr uikit::CGFloat pressedAlpha = 0.5;

    void began(uikit::UIView& view);
    // Touches ended or cancelled.
    void ended(uikit::UIView& view);
    // The alpha the view shows at rest; while a press lasts it becomes the alpha the release returns to.
    void setRestingAlpha(uikit::UIView& view, uikit::CGFloat alpha);

private:
    std::optional<uikit::CGFloat> restingAlpha_;
};
