#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/views/UIColor.h"

namespace uikit {

class UIView;

using TimeInterval = double;  // seconds

enum class UIViewAnimationOptions : unsigned {
    none = 0,
    allowUserInteraction = 1u << 1,
    beginFromCurrentState = 1u << 2,
    repeat = 1u << 3,
    autoreverse = 1u << 4,
    curveEaseInOut = 0,
    curveEaseIn = 1u << 16,
    curveEaseOut = 2u << 16,
    curveLinear = 3u << 16,
};

inline UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b) {
    return UIViewAnimationOptions(unsigned(a) | unsigned(b));
}

// The view properties whose changes inside an animation block are animated.
enum class AnimatableProperty { center, bounds, alpha, backgroundColor, transform };

// One running view animation, as tests see it.
struct UIViewAnimation {
    struct Target {
        std::weak_ptr<UIView> view;
        AnimatableProperty property;
    };
    TimeInterval duration = 0;
    TimeInterval delay = 0;
    UIViewAnimationOptions options = UIViewAnimationOptions::none;
    platform::TimePoint startTime;
    std::vector<Target> targets;

    bool animates(const UIView& view, AnimatableProperty property) const;
};

// The animatable values of a view as they show now: while an animation runs they lie between where they
// started and the view's own values, which change at once when the animation begins.
struct UIViewPresentation {
    CGPoint center;
    CGRect bounds;
    CGAffineTransform transform;
    CGFloat alpha = 1;
    std::optional<UIColor> backgroundColor;

    CGRect frame() const;
};

// Where an animation with `options` stands when `linear` (0…1) of its duration has passed: the timing
// curves of the platform (ease in and out by default).
CGFloat animationCurveProgress(UIViewAnimationOptions options, CGFloat linear);

}  // namespace uikit
