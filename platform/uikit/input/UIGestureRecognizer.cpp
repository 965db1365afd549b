/*
 * Turns touch phases into gesture states: the handlers compare current points with those saved
 * when the touch began and call setState, which asks permission to start, informs the touch
 * sequence and then runs the actions. Tap and swipe go straight from possible to ended, while pan
 * and pinch pass through began and changed. The stored touches must be in place before the
 * handlers run, since the pinch measures its starting spread from them. fire moves the state
 * without a touch and skips the permission checks.
 */
#include "platform/uikit/input/UIGestureRecognizer.h"

#include <chrono>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

constexpr CGFloat tapSlop = 10;
constexpr CGFloat panHysteresis = 10;
constexpr CGFloat swipeDistance = 50;
constexpr CGFloat pinchHysteresis = 0.05;

CGFloat distance(CGPoint a, CGPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// An unset rule permits, matching the base delegate's default.
bool GestureRecognizerDelegatePolicy::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    return !beginning || beginning(recognizer);
}

bool GestureRecognizerDelegatePolicy::gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& recognizer,
                                                                                     UIGestureRecognizer& other) {
    // Unlike the other two rules, an unset one refuses here, so recognising together has to be
    // granted explicitly.
    return simultaneousRecognition && simultaneousRecognition(recognizer, other);
}

bool GestureRecognizerDelegatePolicy::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer,
                                                                          const UITouch& touch) {
    return !touchReception || touchReception(recognizer, touch);
}

std::shared_ptr<UIView> UIGestureRecognizer::view() const {
    // Going through the weak pointer gives null, not an exception, when no shared_ptr owns the
    // view any longer, as during its destruction.
    return view_ ? std::static_pointer_cast<UIView>(view_->weak_from_this().lock()) : nullptr;
}

CGPoint UIGestureRecognizer::location(const UIView* in) const {
    // Avoids dividing by zero when no touch is held. Otherwise the result is the mean: touches at
    // (10, 20) and (30, 40) give (20, 30).
    if (touches_.empty()) return {};
    CGPoint sum;
    for (const auto& touch : touches_) {
        const CGPoint p = touch->location(in);
        sum.x += p.x;
        sum.y += p.y;
    }
    return {sum.x / CGFloat(touches_.size()), sum.y / CGFloat(touches_.size())};
}

void UIGestureRecognizer::fire(State state) {
    state_ = state;
    if (state != State::possible && state != State::failed) actions_.call(*this);
    // The actions have already run, so they saw the final state and values such as the pinch
    // scale; only then does the recogniser return to possible and clear them.
    if (state == State::ended || state == State::cancelled || state == State::failed) {
        state_ = State::possible;
        reset();
    }
}

void UIGestureRecognizer::touchesBegan(const UITouches&) {}
void UIGestureRecognizer::touchesMoved(const UITouches&) {}
void UIGestureRecognizer::touchesEnded(const UITouches&) {}
void UIGestureRecognizer::touchesCancelled(const UITouches&) {}

bool UIGestureRecognizer::mayBegin() {
    // The strong reference keeps the delegate alive during its call. A refusal here ends the
    // matter before the sequence is asked; with no sequence, the delegate alone decides.
    const auto strongDelegate = delegate();
    if (strongDelegate && !strongDelegate->gestureRecognizerShouldBegin(*this)) return false;
    return !sequence_ || sequence_->allowsBegin(*this);
}

void UIGestureRecognizer::setState(State state) {
    // Only leaving possible needs permission. Ended is included because tap and swipe recognise
    // without passing through began.
    if ((state == State::began || state == State::ended) && state_ == State::possible) {
        if (!mayBegin()) {
            // A refused start fails silently: neither the sequence nor the actions hear of it.
            state_ = State::failed;
            return;
        }
        state_ = state;
        // The sequence hears of the recognition before the actions do, and state_ is already
        // updated when it is told.
        if (sequence_) sequence_->recognizerBegan(*this);
    } else {
        state_ = state;
    }
    if (state != State::possible && state != State::failed) actions_.call(*this);
}

void UITapGestureRecognizer::touchesBegan(const UITouches& touches) { start_ = touches.front()->location(nullptr); }

void UITapGestureRecognizer::touchesMoved(const UITouches& touches) {
    if (distance(touches.front()->location(nullptr), start_) > tapSlop) setState(State::failed);
}

void UITapGestureRecognizer::touchesEnded(const UITouches& touches) {
    // With two taps required, counts 2 and 4 pass while 1 and 3 fail. The setter keeps the divisor
    // at 1 or more.
    const bool lastOfRow = touches.front()->tapCount() % numberOfTapsRequired_ == 0;
    // The lift point is checked too, since it may differ from the last move. A distance of exactly
    // 10 still passes.
    if (!lastOfRow || distance(touches.front()->location(nullptr), start_) > tapSlop)
        setState(State::failed);
    else
        setState(recognized);
}

void UITapGestureRecognizer::touchesCancelled(const UITouches&) { setState(State::failed); }

void UISwipeGestureRecognizer::touchesBegan(const UITouches& touches) { start_ = touches.front()->location(nullptr); }

void UISwipeGestureRecognizer::touchesMoved(const UITouches& touches) {
    const CGPoint now = touches.front()->location(nullptr);
    const CGFloat dx = now.x - start_.x;
    const CGFloat dy = now.y - start_.y;
    // Still undecided, so the state stays possible. The longer axis is what counts: a move of (30,
    // -49) waits, and (30, -50) goes on as up.
    if (std::max(std::abs(dx), std::abs(dy)) < swipeDistance) return;
    UISwipeDirection moved;
    // A tie goes to the horizontal axis, so (50, 50) counts as right.
    if (std::abs(dx) >= std::abs(dy))
        moved = dx > 0 ? UISwipeDirection::right : UISwipeDirection::left;
    else
        moved = dy > 0 ? UISwipeDirection::down : UISwipeDirection::up;
    setState(contains(direction_, moved) ? recognized : State::failed);
}

void UISwipeGestureRecognizer::touchesEnded(const UITouches&) { setState(State::failed); }

void UISwipeGestureRecognizer::touchesCancelled(const UITouches&) { setState(State::failed); }

CGPoint UIPanGestureRecognizer::translation(const UIView* in) const {
    if (touches().empty()) return offset_;
    const CGPoint now = touches().front()->location(in);
    // Both points must be in the same coordinates before subtracting; start_ is stored in the
    // root's.
    const CGPoint start = in ? in->convertFrom(start_, nullptr) : start_;
    return {now.x - start.x + offset_.x, now.y - start.y + offset_.y};
}

namespace {

// The span of the finger's last movement that its speed is taken over.
constexpr platform::Duration velocitySpan = std::chrono::milliseconds(100);

}  // namespace

CGPoint UIPanGestureRecognizer::velocity() const {
    if (samples_.size() < 2) return {};
    const Sample& last = samples_.back();
    // From the last place the finger was a span ago, else from where it landed.
    auto base = samples_.begin();
    // Picks the newest sample at least 100 ms older than the last. With x = 0, 20 and 70 at 0, 60
    // and 160 ms, the base is the one at 60 ms and the speed is 50 / 0.1 = 500 points per second.
    for (auto sample = samples_.begin(); sample != samples_.end() && sample->time <= last.time - velocitySpan; ++sample) base = sample;
    const double seconds = std::chrono::duration<double>(last.time - base->time).count();
    // Samples taken at the same clock time would divide by zero.
    if (seconds <= 0) return {};
    return {(last.location.x - base->location.x) / seconds, (last.location.y - base->location.y) / seconds};
}

void UIPanGestureRecognizer::addSample(const UITouches& touches) {
    const auto now = platform::RunLoop::main().now();
    samples_.push_back({now, touches.front()->location(nullptr)});
    // Only the last sample before the span is still needed.
    const auto stale = std::find_if(samples_.begin(), samples_.end(), [&](const Sample& s) { return s.time > now - velocitySpan; });
    // Keeps one sample at or before the cutoff as velocity's base. For samples at 0, 60 and 160 ms
    // the cutoff is 60, so just the first is dropped.
    if (stale - samples_.begin() > 1) samples_.erase(samples_.begin(), stale - 1);
}

void UIPanGestureRecognizer::touchesBegan(const UITouches& touches) {
    start_ = touches.front()->location(nullptr);
    offset_ = {};
    samples_.clear();
    addSample(touches);
}

void UIPanGestureRecognizer::touchesMoved(const UITouches& touches) {
    // Sampled before the state changes, so actions that read velocity get this move included.
    addSample(touches);
    if (state() == State::possible) {
        // start_ stays at the landing point, so the translation at began already includes the
        // distance covered to get there.
        if (distance(touches.front()->location(nullptr), start_) >= panHysteresis) setState(State::began);
    } else if (state() == State::began || state() == State::changed) {
        setState(State::changed);
    }
}

void UIPanGestureRecognizer::touchesEnded(const UITouches& touches) {
    // Lifting adds a sample even without movement; its later time is what brings the velocity of a
    // rested finger down to zero.
    addSample(touches);
    if (state() == State::began || state() == State::changed) setState(State::ended);
    else setState(State::failed);
}

void UIPanGestureRecognizer::touchesCancelled(const UITouches&) {
    if (state() == State::began || state() == State::changed) setState(State::cancelled);
    else setState(State::failed);
}

void UIPanGestureRecognizer::reset() { offset_ = {}; }

CGFloat UIPinchGestureRecognizer::spread() const {
    // Fewer than two fingers have no spread; further fingers are ignored.
    if (touches().size() < 2) return 0;
    return distance(touches()[0]->location(nullptr), touches()[1]->location(nullptr));
}

void UIPinchGestureRecognizer::touchesBegan(const UITouches& touches) {
    if (touches.size() < 2) {
        setState(State::failed);
        return;
    }
    initialSpread_ = spread();
}

void UIPinchGestureRecognizer::touchesMoved(const UITouches&) {
    // Fingers that landed on the same point give no base to divide by, so such a pinch does not
    // begin.
    if (initialSpread_ <= 0) return;
    const CGFloat scale = spread() / initialSpread_;
    if (state() == State::possible) {
        // From a spread of 100, 104 gives 1.04 and is ignored, while 106 gives 1.06 and begins the
        // pinch.
        if (std::abs(scale - 1) < pinchHysteresis) return;
        // Set before setState, because the actions run inside it and read the scale.
        scale_ = scale;
        setState(State::began);
    } else if (state() == State::began || state() == State::changed) {
        scale_ = scale;
        setState(State::changed);
    }
}

void UIPinchGestureRecognizer::touchesEnded(const UITouches&) {
    if (state() == State::began || state() == State::changed) setState(State::ended);
    else setState(State::failed);
}

void UIPinchGestureRecognizer::touchesCancelled(const UITouches&) {
    if (state() == State::began || state() == State::changed) setState(State::cancelled);
    else setState(State::failed);
}

void UIPinchGestureRecognizer::reset() {
    initialSpread_ = 0;
    scale_ = 1;
}

}  // namespace uikit
