/*
 * Holds a touch's current and previous points in root coordinates and converts them on each
 * request, so one touch can be read from different views; a null view or the root gets the stored
 * point unchanged.
 */
#include "platform/uikit/input/UITouch.h"

#include "platform/uikit/views/UIView.h"

namespace uikit {

UITouch::UITouch(std::shared_ptr<UIView> root, std::shared_ptr<UIView> view, CGPoint location)
    : root_(std::move(root)), view_(std::move(view)), location_(location), previous_(location) {}

CGPoint UITouch::location(const UIView* in) const { return inView(location_, in); }

CGPoint UITouch::previousLocation(const UIView* in) const { return inView(previous_, in); }

void UITouch::moveTo(CGPoint location) {
    // Must come first, or both points would be the new one.
    previous_ = location_;
    location_ = location;
    phase_ = Phase::moved;
}

CGPoint UITouch::inView(CGPoint rootPoint, const UIView* view) const {
    if (!view || view == root_.get()) return rootPoint;
    return view->convertFrom(rootPoint, root_.get());
}

}  // namespace uikit
