#pragma once

#include <memory>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

class UIView;

// One finger on the screen. Positions are kept in the coordinates of the root of the touched view's tree.
class UITouch {
public:
    enum class Phase { began, moved, stationary, ended, cancelled };

    static std::shared_ptr<UITouch> create(std::shared_ptr<UIView> root, std::shared_ptr<UIView> view,
                                           CGPoint location) {
        return std::shared_ptr<UITouch>(new UITouch(std::move(root), std::move(view), location));
    }

    // The view the touch landed on (found by hit testing), for the whole touch.
    std::shared_ptr<UIView> view() const { return view_; }
    CGPoint location(const UIView* in) const;
    CGPoint previousLocation(const UIView* in) const;
    Phase phase() const { return phase_; }
    int tapCount() const { return tapCount_; }

    void moveTo(CGPoint location);
    void setPhase(Phase phase) { phase_ = phase; }
    void setTapCount(int count) { tapCount_ = count; }

protected:
    UITouch(std::shared_ptr<UIView> root, std::shared_ptr<UIView> view, CGPoint location);

private:
    CGPoint inView(CGPoint rootPoint, const UIView* view) const;

    std::shared_ptr<UIView> root_;
    std::shared_ptr<UIView> view_;
    CGPoint location_;
    CGPoint previous_;
    Phase phase_ = Phase::began;
    int tapCount_ = 1;
};

}  // namespace uikit
