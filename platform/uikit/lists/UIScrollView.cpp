/*
 * Scrolls content by moving the origin of the view's own bounds, so subviews keep their frames.
 * Drags, programmed scrolling and zooming end in applyOffset, which moves the bounds and then
 * tells the subclass hook, the handler list and the delegate. The pan recogniser drives
 * beginDragging, dragTo and endDragging, with dragging_ as the guard between them; the pinch
 * recogniser drives zoom. Resting offsets are clamped between minimumContentOffset and
 * maximumContentOffset, and changes of size or insets go through settleIntoRange.
 */
#include "platform/uikit/lists/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/controls/UIRefreshControl.h"

namespace uikit {

UIScrollView::UIScrollView(CGRect frame) : UIView(frame), pan_(UIPanGestureRecognizer::create()) {
    setClipsToBounds(true);
    // Two fingers zoom rather than drag; the recogniser holds its delegate weakly, so its target keeps it alive.
    auto panPolicy = GestureRecognizerDelegatePolicy::create();
    panPolicy->beginning = [](UIGestureRecognizer& recognizer) { return recognizer.numberOfTouches() < 2; };
    pan_->setDelegate(panPolicy);
    // The content follows the finger from where the drag began, without jumping by the recogniser's slop.
    pan_->addTarget([origin = CGPoint{}, panPolicy](UIGestureRecognizer& recognizer) mutable {
        // The scroll view comes from the recogniser rather than from a capture: the view owns the
        // recogniser, so a strong capture here would keep both alive.
        const auto scrollView = std::dynamic_pointer_cast<UIScrollView>(recognizer.view());
        if (!scrollView) return;
        const CGPoint moved = static_cast<UIPanGestureRecognizer&>(recognizer).translation(nullptr);
        switch (recognizer.state()) {
            case UIGestureRecognizer::State::began:
                // Adding the distance already moved cancels it in dragTo. With the offset at 100
                // and a translation of -8 at the start, origin is 92; a later translation of -30
                // gives 92 + 30 = 122, the 22 points moved since.
                origin = {scrollView->contentOffset().x + moved.x, scrollView->contentOffset().y + moved.y};
                scrollView->beginDragging();
                break;
            case UIGestureRecognizer::State::changed:
                scrollView->dragTo({origin.x - moved.x, origin.y - moved.y});
                break;
            case UIGestureRecognizer::State::ended: {
                // The content moves against the finger.
                const CGPoint finger = static_cast<UIPanGestureRecognizer&>(recognizer).velocity();
                scrollView->endDragging({-finger.x, -finger.y});
                break;
            }
            // Other states, such as a cancelled drag, release without speed; endDragging ignores
            // them when no drag is under way.
            default:
                scrollView->endDragging();
                break;
        }
    });
    addGestureRecognizer(pan_);
}

UIScrollView::~UIScrollView() {
    if (pinch_) removeGestureRecognizer(pinch_);
}

void UIScrollView::setContentOffset(CGPoint offset, bool animated) {
    if (!animated) return applyOffset(offset);
    UIView::animate(0.3, [&] { applyOffset(offset); });
}

void UIScrollView::setContentSize(CGSize size) {
    // Stored first, because the clamping reads it. In a view 400 high without insets, content
    // shrinking from 1000 to 700 brings an offset of 600 back to 300.
    contentSize_ = size;
    settleIntoRange();
}

void UIScrollView::layoutSubviews() {
    UIView::layoutSubviews();
    // A change of size moves the end of the range.
    settleIntoRange();
}

void UIScrollView::settleIntoRange() {
    // An offset outside the range shows a gap past the content's edge, or cuts off its start, until a drag: it
    // comes back into range, unless a finger holds the content.
    if (dragging_ || zooming_) return;
    applyOffset(clamped(contentOffset()));
}

void UIScrollView::setScrollEnabled(bool enabled) {
    scrollEnabled_ = enabled;
    // beginDragging checks the flag too, so drags driven directly through the methods are refused
    // as well.
    pan_->setEnabled(enabled);
}

void UIScrollView::setContentInset(UIEdgeInsets insets) {
    contentInset_ = insets;
    settleIntoRange();
}

void UIScrollView::setRefreshControl(std::shared_ptr<UIRefreshControl> control) {
    if (refreshControl_) refreshControl_->removeFromSuperview();
    refreshControl_ = std::move(control);
    if (!refreshControl_) return;
    // The control takes a negative y that ends at the content's start, so pulling the content down
    // uncovers it. It needs its height before it is installed.
    refreshControl_->setFrame({0, -refreshControl_->bounds().height(), bounds().width(), refreshControl_->bounds().height()});
    insertSubview(refreshControl_, 0);
    // Lets content shorter than the view be pulled too; otherwise dragTo would hold it in range,
    // short of the trigger distance.
    alwaysBounceVertical_ = true;
}

CGPoint UIScrollView::minimumContentOffset() const { return {-contentInset_.left, -contentInset_.top}; }

CGPoint UIScrollView::maximumContentOffset() const {
    // The maximum is raised to the minimum when the content is short, which std::clamp needs of
    // its bounds. In a view 400 high, content of 1000 with a bottom inset of 20 ends at 620;
    // content of 100 with a top inset of 10 gives -300, raised to -10.
    const CGPoint least = minimumContentOffset();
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
    // The far edge is brought in first and the near edge second, so a rectangle larger than the
    // view shows its start. In a view 400 high at offset 0, a rectangle from 500 to 560 scrolls to
    // 160; one from 500 to 1000 gives 600, then 500.
    CGPoint offset = visible.origin;
    if (rect.maxX() > visible.maxX()) offset.x = rect.maxX() - visible.width();
    if (rect.minX() < offset.x) offset.x = rect.minX();
    if (rect.maxY() > visible.maxY()) offset.y = rect.maxY() - visible.height();
    if (rect.minY() < offset.y) offset.y = rect.minY();
    setContentOffset(clamped(offset), animated);
}

void UIScrollView::beginDragging() {
    if (!scrollEnabled_ || dragging_) return;
    dragging_ = true;
    if (keyboardDismissMode_ != KeyboardDismissMode::none)
        if (const auto root = window()) root->endEditing(true);
    if (auto strong = delegate()) strong->scrollViewWillBeginDragging(*this);
}

void UIScrollView::dragTo(CGPoint offset) {
    if (!dragging_) return;
    // The axes are decided separately: one that does not bounce stops at the end of its range
    // while the other may go past.
    const CGPoint inRange = clamped(offset);
    applyOffset({bouncesHorizontally() ? offset.x : inRange.x, bouncesVertically() ? offset.y : inRange.y});
}

namespace {

// The offset a paging drag released at `released` settles on along one axis: the nearest page, or after a quick
// flick the next page in its direction.
CGFloat pageTarget(CGFloat released, CGFloat velocity, CGFloat page) {
    // The page must not be zero. With pages of 320, a release at 500 is position 1.56: slowly it
    // rounds to page 2 at 640, a forward flick also gives 640, and a backward flick gives 320.
    // Exactly on a page, a flick still turns one whole page.
    const CGFloat position = released / page;
    if (velocity >= UIScrollView::pageFlickVelocity) return (std::floor(position) + 1) * page;
    if (velocity <= -UIScrollView::pageFlickVelocity) return (std::ceil(position) - 1) * page;
    return std::round(position) * page;
}

}  // namespace

void UIScrollView::endDragging(CGPoint velocity) {
    if (!dragging_) return;
    // Cleared before the calls below, so that a size or inset change made by them can settle the
    // offset again.
    dragging_ = false;
    // Kept before pullTriggered runs, so paging and clamping start from where the finger let go.
    const CGPoint released = contentOffset();
    if (refreshControl_ && released.y <= minimumContentOffset().y - UIRefreshControl::triggerDistance)
        refreshControl_->pullTriggered();
    CGPoint target = clamped(released);
    if (pagingEnabled_) {
        const CGSize page = bounds().size;
        // A view without extent along an axis has no pages there, and pageTarget would divide by
        // zero.
        if (page.width > 0) target.x = pageTarget(released.x, velocity.x, page.width);
        if (page.height > 0) target.y = pageTarget(released.y, velocity.y, page.height);
        // The next page may lie past either end, and a last partial page rests at the maximum
        // offset.
        target = clamped(target);
    }
    const auto weakSelf = weakAs<UIScrollView>();
    if (auto strong = delegate()) strong->scrollViewDidEndDragging(*this, true);
    // Set just around the move, so handlers told of the scroll see isDecelerating as true.
    decelerating_ = true;
    applyOffset(target);
    decelerating_ = false;
    if (weakSelf.expired()) return;
    if (auto strong = delegate()) strong->scrollViewDidEndDecelerating(*this);
}

void UIScrollView::applyOffset(CGPoint offset) {
    // An unchanged offset reports nothing, so settleIntoRange can run at each layout pass without
    // messages.
    if (offset == contentOffset()) return;
    CGRect visible = bounds();
    visible.origin = offset;
    // The bounds move first: the hook, the handlers and the delegate then read the new
    // contentOffset, in that order.
    setBounds(visible);
    didChangeContentOffset();
    contentOffsetChanged.call(offset);
    if (auto strong = delegate()) strong->scrollViewDidScroll(*this);
}

void UIScrollView::setMinimumZoomScale(CGFloat scale) {
    minimumZoomScale_ = scale;
    updatePinchRecognizer();
}

void UIScrollView::setMaximumZoomScale(CGFloat scale) {
    maximumZoomScale_ = scale;
    updatePinchRecognizer();
}

void UIScrollView::updatePinchRecognizer() {
    const bool zooms = maximumZoomScale_ > minimumZoomScale_;
    // The recogniser exists exactly while the maximum exceeds the minimum; nothing is to be done
    // when that already holds.
    if (zooms == bool(pinch_)) return;
    if (!zooms) {
        removeGestureRecognizer(pinch_);
        pinch_.reset();
        return;
    }
    pinch_ = UIPinchGestureRecognizer::create();
    // Held weakly because this view owns the recogniser, which owns the target.
    const std::weak_ptr<UIScrollView> weakSelf = weakAs<UIScrollView>();
    pinch_->addTarget([weakSelf](UIGestureRecognizer& recognizer) {
        if (const auto self = weakSelf.lock()) self->handlePinch(static_cast<UIPinchGestureRecognizer&>(recognizer));
    });
    addGestureRecognizer(pinch_);
}

std::shared_ptr<UIView> UIScrollView::viewForZooming() {
    const auto strong = delegate();
    return strong ? strong->viewForZooming(*this) : nullptr;
}

void UIScrollView::handlePinch(UIPinchGestureRecognizer& pinch) {
    const auto view = viewForZooming();
    if (!view) return;
    const CGPoint fingers = pinch.location(this);
    // Locations in this view include the content offset; taking it off leaves the place within the
    // visible area, which zoom expects.
    const CGPoint visiblePoint{fingers.x - contentOffset().x, fingers.y - contentOffset().y};
    switch (pinch.state()) {
        case UIGestureRecognizer::State::began:
            // Set before zoom, so that setContentSize inside it leaves the offset alone and one
            // clamped move follows.
            zooming_ = true;
            pinchStartScale_ = zoomScale_;
            // Taken in the zoomed view's own coordinates, which scaling does not change, so the
            // same anchor serves the whole pinch.
            pinchAnchor_ = pinch.location(view.get());
            if (auto strong = delegate()) strong->scrollViewWillBeginZooming(*this, view.get());
            // The scale multiplies the one at the start, not the latest: starting at 2, a pinch of
            // 1.5 gives 3.
            zoom(pinchStartScale_ * pinch.scale(), pinchAnchor_, visiblePoint);
            break;
        case UIGestureRecognizer::State::changed:
            zoom(pinchStartScale_ * pinch.scale(), pinchAnchor_, visiblePoint);
            break;
        case UIGestureRecognizer::State::ended:
        case UIGestureRecognizer::State::cancelled:
            zooming_ = false;
            if (auto strong = delegate()) strong->scrollViewDidEndZooming(*this, view.get(), zoomScale_);
            break;
        default: break;
    }
}

void UIScrollView::setZoomScale(CGFloat scale, bool /*animated*/) {
    const auto view = viewForZooming();
    if (!view) return;
    const CGRect visible = bounds();
    const CGPoint middle{visible.width() / 2, visible.height() / 2};
    // Dividing by the current scale gives the middle in unscaled coordinates. At offset 100, width
    // 300 and scale 2 the middle is 250 / 2 = 125; at scale 4 the offset becomes 125 * 4 - 150 =
    // 350.
    const CGPoint anchor{visible.midX() / zoomScale_, visible.midY() / zoomScale_};
    zoom(scale, anchor, middle);
}

void UIScrollView::zoomTo(CGRect rect, bool /*animated*/) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const CGSize visible = bounds().size;
    // The smaller ratio shows the whole rectangle: 100 by 100 in a view of 300 by 600 gives 3, not
    // 6.
    zoom(std::min(visible.width / rect.width(), visible.height / rect.height()), {rect.midX(), rect.midY()},
         {visible.width / 2, visible.height / 2});
}

void UIScrollView::zoom(CGFloat scale, CGPoint anchor, CGPoint visiblePoint) {
    const auto view = viewForZooming();
    if (!view) return;
    // A maximum below the minimum counts as the minimum, since std::clamp needs ordered bounds.
    scale = std::clamp(scale, minimumZoomScale_, std::max(minimumZoomScale_, maximumZoomScale_));
    const bool scaled = scale != zoomScale_;
    zoomScale_ = scale;
    // The bounds are not affected by the transform, so this is the unscaled size at whatever scale
    // is set.
    const CGSize size = view->bounds().size;
    view->setTransform(CGAffineTransform::scale(scale, scale));
    // The transform scales about the centre, so the centre moves to half the scaled size to keep
    // the frame's origin at zero: 200 wide at scale 3 is centred at 300.
    view->setCenter({size.width * scale / 2, size.height * scale / 2});
    setContentSize({size.width * scale, size.height * scale});
    // Runs even at an unchanged scale, because fingers moving together still move the content; the
    // delegate's zoom message below does not.
    applyOffset(clamped({anchor.x * scale - visiblePoint.x, anchor.y * scale - visiblePoint.y}));
    if (!scaled) return;
    if (auto strong = delegate()) strong->scrollViewDidZoom(*this);
}

void UIScrollView::drawOverlay(CGContext& context, CGRect /*rect*/) const {
    if (!dragging_ && !decelerating_) return;
    constexpr CGFloat thickness = 2.5, margin = 3, shortest = 36;
    const UIColor color{0, 0, 0, 0.35};
    const CGRect visible = bounds();
    const CGPoint least = minimumContentOffset(), most = maximumContentOffset();
    // Where along its track an indicator of `length` lies for `offset` between `low` and `high`.
    const auto place = [](CGFloat track, CGFloat length, CGFloat offset, CGFloat low, CGFloat high) {
        // The clamp keeps the indicator on its track while the content is pulled past an edge, and
        // an empty range places it at the start.
        return high > low ? std::clamp((offset - low) / (high - low), 0.0, 1.0) * (track - length) : 0;
    };
    if (showsVerticalIndicator_ && contentSize_.height > visible.height()) {
        const CGFloat track = visible.height() - contentInset_.top - contentInset_.bottom - 2 * margin;
        // Length is the visible share of the track, at least 36 but no longer than the track. For
        // 400 of 1600 points without insets the track is 394 and the length 98.5; at offset 600 of
        // 1200 it starts 147.75 along. Adding visible.minY() keeps it still on screen, as drawing
        // is in content coordinates.
        const CGFloat length = std::min(track, std::max(shortest, track * visible.height() / contentSize_.height));
        const CGFloat y = visible.minY() + contentInset_.top + margin + place(track, length, visible.minY(), least.y, most.y);
        context.fillRoundedRect({visible.maxX() - margin - thickness, y, thickness, length}, thickness / 2, color);
    }
    if (showsHorizontalIndicator_ && contentSize_.width > visible.width()) {
        const CGFloat track = visible.width() - contentInset_.left - contentInset_.right - 2 * margin;
        const CGFloat length = std::min(track, std::max(shortest, track * visible.width() / contentSize_.width));
        const CGFloat x = visible.minX() + contentInset_.left + margin + place(track, length, visible.minX(), least.x, most.x);
        context.fillRoundedRect({x, visible.maxY() - margin - thickness, length, thickness}, thickness / 2, color);
    }
}

}  // namespace uikit
