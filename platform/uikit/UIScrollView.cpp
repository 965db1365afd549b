/*
 * Scrolls by moving the bounds origin, which is the content offset. The pan recogniser feeds
 * beginDragging, dragTo and endDragging; these and setContentOffset all end in applyOffset, the
 * one place that moves the origin and tells the listeners. The resting range comes from content
 * size, insets and bounds: a drag may leave it where bouncing allows, and ending the drag brings
 * the content back. dragTo and endDragging do nothing unless beginDragging has started a drag.
 */
#include "platform/uikit/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/UIGestureRecognizer.h"
#include "platform/uikit/UIRefreshControl.h"

namespace uikit {

UIScrollView::UIScrollView(CGRect frame) : UIView(frame), pan_(std::make_shared<UIPanGestureRecognizer>()) {
    setClipsToBounds(true);
    // The content follows the finger from where the drag began, without jumping by the recogniser's slop.
    pan_->addTarget([origin = CGPoint{}](UIGestureRecognizer& recognizer) mutable {
        const auto scrollView = std::dynamic_pointer_cast<UIScrollView>(recognizer.view());
        if (!scrollView) return;
        const CGPoint moved = static_cast<UIPanGestureRecognizer&>(recognizer).translation(nullptr);
        switch (recognizer.state()) {
            case UIGestureRecognizer::State::began:
                // Adding the movement so far cancels it out. At offset 100 with 8 already moved,
                // origin is 108, so the next drag at 8 stays at 100 and one at 20 goes to 88.
                origin = {scrollView->contentOffset().x + moved.x, scrollView->contentOffset().y + moved.y};
                scrollView->beginDragging();
                break;
            case UIGestureRecognizer::State::changed:
                scrollView->dragTo({origin.x - moved.x, origin.y - moved.y});
                break;
            // Any other state ends the drag; endDragging ignores the call when none is under way.
            default:
                scrollView->endDragging();
                break;
        }
    });
    addGestureRecognizer(pan_);
}

UIScrollView::~UIScrollView() = default;

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) return applyOffset(offset);
    UIView::animate(0.3, [&] { applyOffset(offset); });
}

void UIScrollView::setContentSize(CGSize size) { contentSize_ = size; }

void UIScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    pan_->setEnabled(enabled);
}

void UIScrollView::setContentInset(UIEdgeInsets insets) { contentInset_ = insets; }

void UIScrollView::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    if (refreshControl_) refreshControl_->removeFromSuperview();
    refreshControl_ = std::move(control);
    if (!refreshControl_) return;
    // The negative y places the control just above the content, out of sight at offset 0: a height
    // of 60 gives y -60.
    refreshControl_->setFrame({0, -refreshControl_->bounds().height(), bounds().width(), refreshControl_->bounds().height()});
    insertSubview(refreshControl_, 0);
    // Lets content shorter than the view be pulled down too, without which the control could not
    // be reached.
    alwaysBounceVertical_ = true;
}

CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

CGPoint UIScrollView::maximumContentOffset() const {
    const CGPoint least = minimumContentOffset();
    // The outer max keeps the range from turning inside out, which std::clamp requires. Content
    // 300 high in a 500 high view with a top inset of 20 gives -200, raised to -20.
    return {std::max(least.x, contentSize_.width + contentInset_.right - bounds().width()),
            std::max(least.y, contentSize_.height + contentInset_.bottom - bounds().height())};
}

CGPoint UIScrollView::clamped(CGPoint offset) const {
    const CGPoint least = minimumContentOffset();
    const CGPoint most = maximumContentOffset();
    return {std::clamp(offset.x, least.x, most.x), std::clamp(offset.y, least.y, most.y)};
}

bool UIScrollView::bouncesVertically() const {
    return bounces_ && (alwaysBounceVertical_ || maximumContentOffset().y > minimumContentOffset().y);
}

bool UIScrollView::bouncesHorizontally() const {
    return bounces_ && (alwaysBounceHorizontal_ || maximumContentOffset().x > minimumContentOffset().x);
}

void UIScrollView::scrollRectToVisible(CGRect rect, bool animated) {
    const CGRect visible = bounds();
    CGPoint offset = visible.origin;
    // The far edge is handled first and the near edge last, so a rect larger than the view shows
    // its start. With 0 to 100 visible, a rect from 150 to 180 gives offset 80.
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void UIScrollView::beginDragging() {
    if (!scrollEnabled_ || dragging_) return;
    dragging_ = true;
    if (auto strong = delegate()) strong->scrollViewWillBeginDragging(*this);
}

void UIScrollView::dragTo(CGPoint offset) {
    if (!dragging_) return;
    const CGPoint inRange = clamped(offset);
    // Each axis is judged alone: one may go past its edge while the other stops there.
    applyOffset({bouncesHorizontally() ? offset.x : inRange.x, bouncesVertically() ? offset.y : inRange.y});
}

void UIScrollView::endDragging() {
    if (!dragging_) return;
    dragging_ = false;
    const CGPoint released = contentOffset();
    // The pull is measured from the resting top, so a top inset doesn't count towards the trigger
    // distance.
    if (refreshControl_ && released.y <= minimumContentOffset().y - UIRefreshControl::triggerDistance)
        refreshControl_->pullTriggered();
    CGPoint target = clamped(released);
    if (pagingEnabled_) {
        const CGSize page = bounds().size;
        // Snaps to the nearest page: with a width of 320, 500 / 320 rounds to 2 and gives 640. The
        // second clamp is needed because a partly filled last page may end before that.
        if (page.width > 0) target.x = std::round(target.x / page.width) * page.width;
        if (page.height > 0) target.y = std::round(target.y / page.height) * page.height;
        target = clamped(target);
    }
    const auto weakSelf = weakAs<UIScrollView>();
    if (auto strong = delegate()) strong->scrollViewDidEndDragging(*this, true);
    decelerating_ = true;
    applyOffset(target);
    decelerating_ = false;
    if (weakSelf.expired()) return;
    if (auto strong = delegate()) strong->scrollViewDidEndDecelerating(*this);
}

void UIScrollView::applyOffset(CGPoint offset) {
    // An unchanged offset is not reported, so a handler that sets the same offset again doesn't
    // loop.
    if (offset == contentOffset()) return;
    CGRect visible = bounds();
    visible.origin = offset;
    setBounds(visible);
    // The bounds are already updated here, so the subclass hook, the handlers and the delegate,
    // told in that order, all read the new offset.
    didChangeContentOffset();
    contentOffsetChanged.call(offset);
    if (auto strong = delegate()) strong->scrollViewDidScroll(*this);
}

}  // namespace uikit
