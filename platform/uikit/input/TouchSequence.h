#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/input/UIResponder.h"

namespace uikit {

class UIGestureRecognizer;
class UIView;

// One touch sequence, from fingers down to fingers up, delivered the way the system delivers it: the first
// finger's point is hit-tested from `root`; the recognisers of the hit view and of its ancestors (those that
// are enabled and whose delegate lets them receive the touch) see each phase first, then the hit view.
// Points are in `root`'s coordinates; `root` is the top of its tree (the window).
class TouchSequence {
public:
    TouchSequence(std::shared_ptr<UIView> root, std::vector<CGPoint> points, int tapCount = 1);
    TouchSequence(std::shared_ptr<UIView> root, CGPoint point, int tapCount = 1)
        : TouchSequence(std::move(root), std::vector<CGPoint>{point}, tapCount) {}
    // A sequence still in progress is cancelled.
    ~TouchSequence();
    TouchSequence(const TouchSequence&) = delete;
    TouchSequence& operator=(const TouchSequence&) = delete;

    // The view the touch landed on; none when it landed on nothing interactive.
    std::shared_ptr<UIView> hitView() const { return hitView_; }
    void moveTo(const std::vector<CGPoint>& points);
    void moveTo(CGPoint point) { moveTo(std::vector<CGPoint>{point}); }
    void end();
    void cancel();

private:
    friend class UIGestureRecognizer;
    bool allowsBegin(UIGestureRecognizer& recognizer) const;
    void recognizerBegan(UIGestureRecognizer& recognizer);
    bool simultaneous(UIGestureRecognizer& a, UIGestureRecognizer& b) const;
    template <typename Deliver>
    void deliver(Deliver deliverToRecognizer, void (UIResponder::*deliverToView)(const UITouches&));
    void finish();

    std::shared_ptr<UIView> root_;
    std::shared_ptr<UIView> hitView_;
    UITouches touches_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
    bool viewTouchesCancelled_ = false;
    bool finished_ = false;
};

}  // namespace uikit
