#pragma once

#include <memory>

#include "platform/uikit/HandlerList.h"
#include "platform/uikit/UIView.h"

namespace uikit {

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
};

// A view whose bounds origin is the content offset: the part of the content that shows. Content moves by
// user drags (its pan gesture recogniser drives the drag methods, which the test driver also uses directly)
// or by the program; both report every change.
class UIScrollView : public UIView {
public:
    explicit UIScrollView(CGRect frame = {});
    ~UIScrollView() override;

    CGPoint contentOffset() const { return bounds().origin; }
    // An animated change sets the offset at once and reports it; what shows scrolls there over 0.3 seconds.
    void setContentOffset(CGPoint offset, bool animated = false);
    CGSize contentSize() const { return contentSize_; }
    virtual void setContentSize(CGSize size);
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets insets);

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

    // A user drag, step by step: begin, move to offsets (past the edges only where bouncing allows), end.
    // Ending is a flick: the content decelerates into range (onto a page when paging) and a pull past the
    // refresh control's trigger distance starts it.
    const std::shared_ptr<UIPanGestureRecognizer>& panGestureRecognizer() const { return pan_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    void beginDragging();
    void dragTo(CGPoint offset);
    void endDragging();

    // Every change of the content offset, whoever made it.
    HandlerList<CGPoint> contentOffsetChanged;

protected:
    // Called after every change of the content offset, before the delegate hears of it.
    virtual void didChangeContentOffset() {}

private:
    void applyOffset(CGPoint offset);
    CGPoint clamped(CGPoint offset) const;
    bool bouncesVertically() const;
    bool bouncesHorizontally() const;

    CGSize contentSize_;
    UIEdgeInsets contentInset_;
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
    std::shared_ptr<UIPanGestureRecognizer> pan_;
};

}  // namespace uikit
