#pragma once

#include <memory>

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

class UIPinchGestureRecognizer;
class UIPanGestureRecognizer;
class UIRefreshControl;
class UIScrollView;

class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewWillBeginDragging(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndDragging(UIScrollView& /*scrollView*/, bool /*willDecelerate*/) {}
    virtual void scrollViewDidEndDecelerating(UIScrollView& /*scrollView*/) {}
    // The content view that zooming scales; none turns zooming off.
    virtual std::shared_ptr<UIView> viewForZooming(UIScrollView& /*scrollView*/) { return nullptr; }
    virtual void scrollViewWillBeginZooming(UIScrollView& /*scrollView*/, UIView* /*view*/) {}
    virtual void scrollViewDidZoom(UIScrollView& /*scrollView*/) {}
    virtual void scrollViewDidEndZooming(UIScrollView& /*scrollView*/, UIView* /*view*/, CGFloat /*scale*/) {}
};

// A view whose bounds origin is the content offset: the part of the content that shows. Content moves by
// user drags (its pan gesture recogniser drives the drag methods, which the test driver also uses directly)
// or by the program; both report every change.
class UIScrollView : public UIView {
public:
    static std::shared_ptr<UIScrollView> create(CGRect frame = {}) {
        return std::shared_ptr<UIScrollView>(new UIScrollView(frame));
    }
    ~UIScrollView() override;

    CGPoint contentOffset() const { return bounds().origin; }
    // An animated change sets the offset at once and reports it; what shows scrolls there over 0.3 seconds.
    void setContentOffset(CGPoint offset, bool animated = false);
    // A change of the content size, the insets or the view's size brings the offset back into range unless a
    // finger holds the content.
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets insets);

    // What a user drag does to the keyboard. The simulated keyboard takes no touches, so interactive, which on
    // the phone lets the finger pull the keyboard down, sends it down as the drag begins, as onDrag does.
    enum class KeyboardDismissMode { none, onDrag, interactive };
    KeyboardDismissMode keyboardDismissMode() const { return keyboardDismissMode_; }
    void setKeyboardDismissMode(KeyboardDismissMode mode) { keyboardDismissMode_ = mode; }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool bounce) { alwaysBounceHorizontal_ = bounce; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; setNeedsDisplay(); }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; setNeedsDisplay(); }

    std::shared_ptr<UIScrollViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UIScrollViewDelegate>& delegate) { delegate_ = delegate; }

    // Installed above the content; a pull beyond its trigger distance starts it.
    std::shared_ptr<UIRefreshControl> refreshControl() const { return refreshControl_; }
    void setRefreshControl(std::shared_ptr<UIRefreshControl> control);

    // The offsets the content can rest at: from -inset.top/-inset.left to the end of the content plus the
    // bottom/right inset (never below the least).
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scrolls the least distance that shows `rect` (in content coordinates); nothing when it already shows.
    void scrollRectToVisible(CGRect rect, bool animated);

    // A user drag, step by step: begin, move to offsets (past the edges only where bouncing allows), end with the
    // content's speed as the finger left it (points per second, positive towards larger offsets). Ending is a
    // flick: the content decelerates into range and a pull past the refresh control's trigger distance starts it.
    // When paging, it settles on the nearest page, or after a quick flick on the next page in the flick's direction.
    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    void beginDragging();
    void dragTo(CGPoint offset);
    void endDragging(CGPoint velocity = {});
    // The speed from which a release turns a page in its direction, in points per second.
    static constexpr CGFloat pageFlickVelocity = 300;

    // Zooming scales the delegate's view for zooming, whose frame then starts at the content's origin and
    // whose scaled size is the content size. Scales stay within the minimum and the maximum (both 1 at first:
    // no zooming); a pinch zooms about the point between the fingers while the two differ.
    CGFloat minimumZoomScale() const { return minimumZoomScale_; }
    void setMinimumZoomScale(CGFloat scale);
    CGFloat maximumZoomScale() const { return maximumZoomScale_; }
    void setMaximumZoomScale(CGFloat scale);
    CGFloat zoomScale() const { return zoomScale_; }
    // Keeps the middle of what shows in place. Animated changes end at once, like every animation here.
    void setZoomScale(CGFloat scale, bool animated = false);
    // Zooms so that `rect`, in the coordinates of the view for zooming, fills the visible area as far as the
    // scale limits allow, and centres it.
    void zoomTo(CGRect rect, bool animated);
    bool isZooming() const { return zooming_; }
    // The pinch that zooms; none while the scale limits are equal.
    std::shared_ptr<UIPinchGestureRecognizer> pinchGestureRecognizer() const { return pinch_; }

    // The scroll indicators, over the content while it is dragged or decelerates.
    void drawOverlay(CGContext& context, CGRect rect) const override;

    // Every change of the content offset, whoever made it.
    HandlerList<CGPoint> contentOffsetChanged;

protected:
    explicit UIScrollView(CGRect frame = {});

    // Called after every change of the content offset, before the delegate hears of it.
    virtual void didChangeContentOffset() {}
    // Brings the offset back into range (subclasses that lay out their content call it after setting its size).
    void layoutSubviews() override;

private:
    void applyOffset(CGPoint offset);
    void updatePinchRecognizer();
    void handlePinch(UIPinchGestureRecognizer& pinch);
    // Scales the view for zooming to `scale` (within the limits) and shows the content point `anchor` (in
    // the view for zooming's coordinates) at `visiblePoint` (in the visible area's coordinates).
    void zoom(CGFloat scale, CGPoint anchor, CGPoint visiblePoint);
    std::shared_ptr<UIView> viewForZooming();
    CGPoint clamped(CGPoint offset) const;
    // Into range unless a finger holds the content (dragging or zooming it).
    void settleIntoRange();
    bool bouncesVertically() const;
    bool bouncesHorizontally() const;

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    KeyboardDismissMode keyboardDismissMode_ = KeyboardDismissMode::none;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsVerticalIndicator_ = true;
    bool showsHorizontalIndicator_ = true;
    bool dragging_ = false;
    bool decelerating_ = false;
    std::weak_ptr<UIScrollViewDelegate> delegate_;
    std::shared_ptr<UIRefreshControl> refreshControl_;
    CGFloat minimumZoomScale_ = 1;
    CGFloat maximumZoomScale_ = 1;
    CGFloat zoomScale_ = 1;
    bool zooming_ = false;
    std::shared_ptr<UIPinchGestureRecognizer> pinch_;
    // The scale when the pinch began and the content point under the fingers then.
    CGFloat pinchStartScale_ = 1;
    CGPoint pinchAnchor_;
    std::shared_ptr<UIPanGestureRecognizer> pan_;
};

}  // namespace uikit
