#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/input/UIResponder.h"
#include "platform/uikit/input/UISwipeDirection.h"

namespace uikit {

class UIGestureRecognizer;
class UITouch;
class UIView;
class TouchSequence;

class UIGestureRecognizerDelegate {
public:
    virtual ~UIGestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(UIGestureRecognizer& /*recognizer*/) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& /*recognizer*/,
                                                                UIGestureRecognizer& /*other*/) {
        return false;
    }
    virtual bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& /*recognizer*/, const UITouch& /*touch*/) {
        return true;
    }
};

// A delegate made of rules, for code that configures recognisers in place.
class GestureRecognizerDelegatePolicy : public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<GestureRecognizerDelegatePolicy> create() {
        return std::shared_ptr<GestureRecognizerDelegatePolicy>(new GestureRecognizerDelegatePolicy());
    }

    std::function<bool(UIGestureRecognizer&, const UITouch&)> touchReception;
    std::function<bool(UIGestureRecognizer&, UIGestureRecognizer&)> simultaneousRecognition;
    std::function<bool(UIGestureRecognizer&)> beginning;

    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& recognizer, UIGestureRecognizer& other) override;
    bool gestureRecognizerShouldReceiveTouch(UIGestureRecognizer& recognizer, const UITouch& touch) override;

protected:
    GestureRecognizerDelegatePolicy() = default;
};

// Watches the touches of its view (and of the view's subviews) and turns them into a gesture. While it takes
// part in a touch, it sees every touch before the touched view; once it recognises, the touched view's touches
// are cancelled unless cancelsTouchesInView is off, and the other recognisers of the touch fail unless one of
// the two delegates allows recognising together.
class UIGestureRecognizer : public std::enable_shared_from_this<UIGestureRecognizer> {
public:
    enum class State { possible, began, changed, ended, cancelled, failed };
    static constexpr State recognized = State::ended;

    virtual ~UIGestureRecognizer() = default;
    UIGestureRecognizer(const UIGestureRecognizer&) = delete;
    UIGestureRecognizer& operator=(const UIGestureRecognizer&) = delete;

    State state() const { return state_; }
    std::shared_ptr<UIView> view() const;
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<UIGestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIGestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // Called on every state change that reports (began, changed, ended, cancelled).
    using Token = HandlerList<UIGestureRecognizer&>::Token;
    Token addTarget(std::function<void(UIGestureRecognizer&)> action) { return actions_.add(std::move(action)); }
    void removeTarget(Token token) { actions_.remove(token); }

    // The centroid of the touches, in `view`'s coordinates.
    CGPoint location(const UIView* in) const;
    std::size_t numberOfTouches() const { return touches_.size(); }

    // Moves the recogniser to `state` outside any touch, as the system does for a recogniser it drives itself
    // (and as tests do to fire a gesture).
    void fire(State state);

protected:
    UIGestureRecognizer() = default;

    virtual void touchesBegan(const UITouches& touches);
    virtual void touchesMoved(const UITouches& touches);
    virtual void touchesEnded(const UITouches& touches);
    virtual void touchesCancelled(const UITouches& touches);
    // Back to possible after a touch sequence ends.
    virtual void reset() {}
    // Subclasses move through the states with this; a move to began or ended from possible may be refused
    // (the recogniser fails instead).
    void setState(State state);
    const UITouches& touches() const { return touches_; }

private:
    friend class UIView;
    friend class TouchSequence;
    void setView(UIView* view) { view_ = view; }
    bool mayBegin();

    UIView* view_ = nullptr;
    State state_ = State::possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    std::weak_ptr<UIGestureRecognizerDelegate> delegate_;
    HandlerList<UIGestureRecognizer&> actions_;
    UITouches touches_;
    TouchSequence* sequence_ = nullptr;
};

// A tap: recognised when the finger lifts less than 10 points from where it landed, on the last of the
// required number of taps in a row (the touch's tap count tells which tap of a row it is).
class UITapGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UITapGestureRecognizer> create() {
        return std::shared_ptr<UITapGestureRecognizer>(new UITapGestureRecognizer());
    }

    int numberOfTapsRequired() const { return numberOfTapsRequired_; }
    void setNumberOfTapsRequired(int taps) { numberOfTapsRequired_ = std::max(taps, 1); }

protected:
    UITapGestureRecognizer() = default;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

private:
    CGPoint start_;
    int numberOfTapsRequired_ = 1;
};

// A quick stroke of at least 50 points in one of the allowed directions.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UISwipeGestureRecognizer> create() {
        return std::shared_ptr<UISwipeGestureRecognizer>(new UISwipeGestureRecognizer());
    }

    // The allowed directions; right by default.
    UISwipeDirection direction() const { return direction_; }
    void setDirection(UISwipeDirection direction) { direction_ = direction; }

protected:
    UISwipeGestureRecognizer() = default;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

private:
    UISwipeDirection direction_ = UISwipeDirection::right;
    CGPoint start_;
};

// A drag: begins once the finger has moved 10 points, changes with every move, ends when it lifts.
class UIPanGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UIPanGestureRecognizer> create() {
        return std::shared_ptr<UIPanGestureRecognizer>(new UIPanGestureRecognizer());
    }

    // How far the finger moved since the pan began, in `view`'s coordinates.
    CGPoint translation(const UIView* in) const;
    // Where the finger landed, in the touch's root coordinates.
    CGPoint startLocation() const { return start_; }
    // How fast the finger moved at the end of what it did so far, in points per second of the main run loop's
    // clock (in the touch's root coordinates): over its last tenth of a second, from where it was then (or where it
    // landed, if later). A finger that rested that long before lifting moved at no speed.
    CGPoint velocity() const;

protected:
    UIPanGestureRecognizer() = default;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;
    void reset() override;

private:
    void addSample(const UITouches& touches);

    CGPoint start_;  // in the touch's root coordinates
    CGPoint offset_;
    struct Sample {
        platform::TimePoint time;
        CGPoint location;
    };
    // Where the finger was and when, oldest first, down to the last one before the span velocity looks at.
    std::vector<Sample> samples_;
};

// Two fingers moving apart or together; scale is their distance relative to the start.
class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
    static std::shared_ptr<UIPinchGestureRecognizer> create() {
        return std::shared_ptr<UIPinchGestureRecognizer>(new UIPinchGestureRecognizer());
    }

    CGFloat scale() const { return scale_; }
    void setScale(CGFloat scale) { scale_ = scale; }

protected:
    UIPinchGestureRecognizer() = default;

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;
    void reset() override;

private:
    CGFloat spread() const;
    CGFloat initialSpread_ = 0;
    CGFloat scale_ = 1;
};

}  // namespace uikit
