/*
 * Animates views by letting them take their final values at once and working out what shows in
 * between whenever it is asked. While a block runs, `record` notes each changed property with the
 * values showing before the change. `run` then turns these notes into motions kept per view, ends
 * earlier animations of the same properties and leaves the completion to the main loop.
 * `presentation` blends from the noted values to the view's own by the time elapsed, so nothing is
 * updated from frame to frame.
 */
#include "platform/uikit/animation/UIViewAnimation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>

#include "platform/core/RunLoop.h"
#include "platform/uikit/views/UIView.h"
#include "platform/uikit/animation/UIViewAnimator.h"

namespace uikit {
namespace {

// The platform's timing curves are cubic Béziers from (0, 0) to (1, 1) through these control points.
struct Bezier {
    CGFloat x1, y1, x2, y2;

    // One coordinate of the curve at `t`. The first end point is 0, so its term drops out; the
    // last is 1, which leaves the bare t³.
    static CGFloat at(CGFloat t, CGFloat p1, CGFloat p2) {
        const CGFloat u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t;
    }
    // Takes the share of time passed as `x` and answers the progress `y`. The curve gives both in
    // terms of `t`, so `t` has to be found first. Ease in and out at x = 0.5 finds t = 0.5 (0.1575
    // + 0.2175 + 0.125) and answers 0.5.
    CGFloat solve(CGFloat x) const {
        // x(t) rises monotonically: bisection finds t to well below a pixel of any animation.
        CGFloat low = 0, high = 1;
        // Each round halves the interval, so forty leave about 10⁻¹² of it, and the loop ends
        // whatever `x` is.
        for (int i = 0; i < 40; ++i) {
            const CGFloat middle = (low + high) / 2;
            (at(middle, x1, x2) < x ? low : high) = middle;
        }
        return at((low + high) / 2, y1, y2);
    }
};

CGFloat mix(CGFloat from, CGFloat to, CGFloat t) { return from + (to - from) * t; }

CGPoint mix(CGPoint from, CGPoint to, CGFloat t) { return {mix(from.x, to.x, t), mix(from.y, to.y, t)}; }

CGRect mix(const CGRect& from, const CGRect& to, CGFloat t) {
    return {mix(from.origin, to.origin, t), {mix(from.size.width, to.size.width, t), mix(from.size.height, to.size.height, t)}};
}

std::optional<UIColor> mix(const std::optional<UIColor>& from, const std::optional<UIColor>& to, CGFloat t) {
    if (!from && !to) return std::nullopt;
    // No colour fades like the other colour made transparent, not through black.
    const UIColor a = from.value_or(to->withAlphaComponent(0));
    const UIColor b = to.value_or(from->withAlphaComponent(0));
    return UIColor(mix(a.redComponent(), b.redComponent(), t), mix(a.greenComponent(), b.greenComponent(), t),
                   mix(a.blueComponent(), b.blueComponent(), t), mix(a.alphaComponent(), b.alphaComponent(), t));
}

// A transform as rotation · [[scaleX, shear], [0, scaleY]] plus translation, so that turning and scaling
// move along arcs instead of shrinking through the middle as blended matrix entries would.
struct Decomposed {
    CGFloat angle, scaleX, scaleY, shear, tx, ty;

    // The first column gives the angle and `scaleX`; turning the second column back by that angle
    // leaves the shear and `scaleY`. A quarter turn at double size (0, 2, −2, 0) yields angle π/2,
    // both scales 2 and shear 0. `scaleX` is never negative: a horizontal mirroring comes out as a
    // half turn with `scaleY` −1.
    explicit Decomposed(const CGAffineTransform& m)
        : angle(std::atan2(m.b, m.a)), scaleX(std::hypot(m.a, m.b)), tx(m.tx), ty(m.ty) {
        const CGFloat cosine = std::cos(angle), sine = std::sin(angle);
        shear = cosine * m.c + sine * m.d;
        scaleY = -sine * m.c + cosine * m.d;
    }
    // Undoes the constructor by multiplying the rotation back in, so an unblended transform
    // returns unchanged but for rounding.
    CGAffineTransform compose() const {
        const CGFloat cosine = std::cos(angle), sine = std::sin(angle);
        return {scaleX * cosine, scaleX * sine, shear * cosine - scaleY * sine, shear * sine + scaleY * cosine, tx, ty};
    }
};

CGAffineTransform mix(const CGAffineTransform& from, const CGAffineTransform& to, CGFloat t) {
    Decomposed a(from);
    const Decomposed b(to);
    // The shorter way round.
    if (b.angle - a.angle > std::numbers::pi) a.angle += 2 * std::numbers::pi;
    // From 170° to −170° the start becomes −190°, and the view turns by 20° instead of 340°.
    if (a.angle - b.angle > std::numbers::pi) a.angle -= 2 * std::numbers::pi;
    Decomposed result = a;
    result.angle = mix(a.angle, b.angle, t);
    result.scaleX = mix(a.scaleX, b.scaleX, t);
    result.scaleY = mix(a.scaleY, b.scaleY, t);
    result.shear = mix(a.shear, b.shear, t);
    result.tx = mix(a.tx, b.tx, t);
    result.ty = mix(a.ty, b.ty, t);
    return result.compose();
}

UIViewPresentation modelValues(const UIView& view) {
    return {view.center(), view.bounds(), view.transform(), view.alpha(), view.backgroundColor()};
}

// Negative times count as zero, both for the posted task and for `progress`, so the two agree on
// when an animation is over.
platform::Duration seconds(TimeInterval value) {
    return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(std::max(0.0, value)));
}

}  // namespace

// A target whose view is gone locks to null and matches nothing.
bool UIViewAnimation::animates(const UIView& view, AnimatableProperty property) const {
    return std::any_of(targets.begin(), targets.end(), [&](const Target& target) {
        return target.property == property && target.view.lock().get() == &view;
    });
}

// The transform works around the centre, so the box is laid around zero first and moved to
// `center` afterwards; the origin of the bounds plays no part. Bounds of 100 × 50 scaled by 2
// around (50, 25) give (−50, −25, 200, 100).
CGRect UIViewPresentation::frame() const {
    const CGRect centred{-bounds.width() / 2, -bounds.height() / 2, bounds.width(), bounds.height()};
    const CGRect box = centred.applying(transform);
    return {box.origin.x + center.x, box.origin.y + center.y, box.width(), box.height()};
}

CGFloat animationCurveProgress(UIViewAnimationOptions options, CGFloat linear) {
    const CGFloat t = std::clamp(linear, 0.0, 1.0);
    // The curve is a two-bit number beside the flags, not a flag itself: ease in combined with
    // ease out makes 3, which is linear.
    switch ((unsigned(options) >> 16) & 3u) {
        case 1: return Bezier{0.42, 0, 1, 1}.solve(t);     // ease in
        case 2: return Bezier{0, 0, 0.58, 1}.solve(t);     // ease out
        case 3: return t;                                  // linear
        default: return Bezier{0.42, 0, 0.58, 1}.solve(t); // ease in and out
    }
}

UIViewAnimator& UIViewAnimator::shared() {
    // Never destroyed: views kept by other statics tell it of their end during exit.
    static UIViewAnimator& animator = *new UIViewAnimator;
    return animator;
}

void UIViewAnimator::run(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                         const std::function<void()>& animations, std::function<void(bool)> completion) {
    auto running = std::make_shared<Running>();
    running->animation.duration = duration;
    running->animation.delay = delay;
    running->animation.options = options;
    running->animation.startTime = platform::RunLoop::main().now();
    running->completion = std::move(completion);

    // Blocks can nest, and `record` writes to the innermost one. The animation must leave the
    // stack before its targets are read, so that later changes don't join it.
    open_.push_back(running);
    if (animations) animations();
    open_.pop_back();

    // Targets taken over from earlier animations end those animations now, unfinished.
    for (std::size_t i = 0; i < running->animation.targets.size(); ++i) {
        const auto& target = running->animation.targets[i];
        const auto view = target.view.lock();
        if (!view) continue;
        for (const auto& weak : running_) {
            const auto earlier = weak.lock();
            if (earlier && earlier != running && !earlier->ended && earlier->animation.animates(*view, target.property))
                interrupt(earlier);
        }
        // Only the property taken over stops moving here. The interrupted animation's other
        // properties go on to their ends, though its completion is told it didn't finish.
        stopMotion(*view, target.property);
        // The key is a bare address, so `viewDestroyed` has to clear the entry before another view
        // can turn up at the same place.
        moving_[view.get()].push_back({target.property, running->from[i], running});
    }
    prune();
    running_.push_back(running);

    // The task owns the animation: when a test discards the loop's pending tasks, the animation goes with them.
    platform::RunLoop::main().postAfter(seconds(delay) + seconds(duration), [running] {
        complete(running, true);
        end(running);
    });
}

// Sets the open blocks aside while the actions run, so `record` sees none and stops the motion of
// whatever changes, even when called from inside an animation block.
void UIViewAnimator::runWithoutAnimation(const std::function<void()>& actions) {
    auto saved = std::move(open_);
    open_.clear();
    actions();
    open_ = std::move(saved);
}

// Must be called before the property changes, because the starting values are read from the view
// itself.
void UIViewAnimator::record(const std::shared_ptr<UIView>& view, AnimatableProperty property) {
    if (!view) return;
    if (open_.empty()) {
        stopMotion(*view, property);
        return;
    }
    auto& running = *open_.back();
    auto& targets = running.animation.targets;
    const bool known = std::any_of(targets.begin(), targets.end(), [&](const UIViewAnimation::Target& target) {
        return target.property == property && target.view.lock() == view;
    });
    // The first start counts: alpha going from 1 to 0.5 and then to 0 in one block runs straight
    // from 1 to 0.
    if (known) return;
    targets.push_back({view, property});
    // Takes what shows, not the view's own value. If a linear fade from 0 to 1 is taken over
    // halfway, the new one starts at 0.5, with or without `beginFromCurrentState`.
    running.from.push_back(presentation(*view));
}

std::vector<UIViewAnimation> UIViewAnimator::running() const {
    std::vector<UIViewAnimation> result;
    for (const auto& weak : running_)
        if (auto running = weak.lock(); running && !running->ended) result.push_back(running->animation);
    return result;
}

// The check for the end comes first, so an animation without duration is over as soon as its delay
// has passed, and the division below never meets a zero length.
std::optional<CGFloat> UIViewAnimator::progress(const Motion& motion) const {
    const auto owner = motion.owner.lock();
    if (!owner) return std::nullopt;
    const auto& animation = owner->animation;
    const auto begin = animation.startTime + seconds(animation.delay);
    const auto length = seconds(animation.duration);
    const auto elapsed = platform::RunLoop::main().now() - begin;
    if (elapsed >= length) return std::nullopt;
    // Until its delay has passed, the animation shows where it starts from.
    if (elapsed <= platform::Duration::zero()) return 0.0;
    return animationCurveProgress(animation.options, std::chrono::duration<double>(elapsed) / length);
}

// Starts from the view's own values and blends back those still in flight. `run` keeps at most one
// motion per property of a view, so no blend builds on another.
UIViewPresentation UIViewAnimator::presentation(const UIView& view) const {
    UIViewPresentation shown = modelValues(view);
    const auto it = moving_.find(&view);
    if (it == moving_.end()) return shown;
    for (const Motion& motion : it->second) {
        const auto t = progress(motion);
        if (!t) continue;
        switch (motion.property) {
            case AnimatableProperty::center: shown.center = mix(motion.from.center, shown.center, *t); break;
            case AnimatableProperty::bounds: shown.bounds = mix(motion.from.bounds, shown.bounds, *t); break;
            case AnimatableProperty::alpha: shown.alpha = mix(motion.from.alpha, shown.alpha, *t); break;
            case AnimatableProperty::transform: shown.transform = mix(motion.from.transform, shown.transform, *t); break;
            case AnimatableProperty::backgroundColor:
                shown.backgroundColor = mix(motion.from.backgroundColor, shown.backgroundColor, *t);
                break;
        }
    }
    return shown;
}

// Also true during the delay, when progress is 0 rather than none.
bool UIViewAnimator::isAnimating(const UIView& view) const {
    const auto it = moving_.find(&view);
    if (it == moving_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [this](const Motion& motion) { return progress(motion).has_value(); });
}

bool UIViewAnimator::hasMovingViews() const {
    return std::any_of(moving_.begin(), moving_.end(), [this](const auto& entry) {
        return std::any_of(entry.second.begin(), entry.second.end(),
                           [this](const Motion& motion) { return progress(motion).has_value(); });
    });
}

void UIViewAnimator::stopMotion(const UIView& view, AnimatableProperty property) {
    const auto it = moving_.find(&view);
    if (it == moving_.end()) return;
    std::erase_if(it->second, [property](const Motion& motion) { return motion.property == property; });
    if (it->second.empty()) moving_.erase(it);
}

// Marked as ended at once, so an animation losing several properties is interrupted a single time.
// The completion waits for the loop and doesn't run in the middle of `run`.
void UIViewAnimator::interrupt(const std::shared_ptr<Running>& running) {
    running->ended = true;
    platform::RunLoop::main().post([running] { complete(running, false); });
}

void UIViewAnimator::complete(const std::shared_ptr<Running>& running, bool finished) {
    running->ended = true;
    // The completion is taken out before it is called, since an interrupted animation comes here
    // again when its time is up.
    if (auto completion = std::move(running->completion)) completion(finished);
    shared().prune();
}

void UIViewAnimator::end(const std::shared_ptr<Running>& running) {
    auto& moving = shared().moving_;
    for (auto it = moving.begin(); it != moving.end();) {
        // Motions with another living owner stay, among them those that the completion has just
        // started.
        std::erase_if(it->second, [&](const Motion& motion) {
            const auto owner = motion.owner.lock();
            return !owner || owner == running;
        });
        it = it->second.empty() ? moving.erase(it) : std::next(it);
    }
}

void UIViewAnimator::prune() {
    std::erase_if(running_, [](const std::weak_ptr<Running>& weak) {
        const auto running = weak.lock();
        return !running || running->ended;
    });
}

}  // namespace uikit
