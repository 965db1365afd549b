/*
 * Makes a scroll view its own zooming delegate, with an image view as the content that is scaled.
 * `display` and a change of size at scale 1 both go through `fitToBounds`, which gives the image
 * view the size of the view; aspect fit then centres the picture in it. Double taps switch between
 * the whole picture and a closer look.
 */
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ZoomableImageView.h"

#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/UIGestureRecognizer.h"

std::shared_ptr<ZoomableImageView> ZoomableImageView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<ZoomableImageView>(new ZoomableImageView(frame));
    view->setup();
    return view;
}

void ZoomableImageView::setup() {
    setShowsHorizontalScrollIndicator(false);
    setShowsVerticalScrollIndicator(false);
    setMinimumZoomScale(1);
    setMaximumZoomScale(maximumScale);
    // The scroll view asks its delegate what to scale, and `viewForZooming` answers with the image
    // view.
    setDelegate(std::static_pointer_cast<ZoomableImageView>(shared_from_this()));
    imageView_->setContentMode(uikit::UIViewContentMode::scaleAspectFit);
    addSubview(imageView_);
    uikit::whenRecognized(uikit::tapGesture(std::static_pointer_cast<uikit::UIView>(shared_from_this()),
                                            [](uikit::UITapGestureRecognizer& recognizer, auto&) {
                                                recognizer.setNumberOfTapsRequired(2);
                                            }))
        .subscribe([weak = weakAs<ZoomableImageView>()](const std::shared_ptr<uikit::UITapGestureRecognizer>& tap) {
            const auto view = weak.lock();
            if (view) view->doubleTapped(tap->location(view->imageView_.get()));
        })
        .disposed(bag_);
}

void ZoomableImageView::display(const std::optional<uikit::UIImage>& image) {
    imageView_->setImage(image);
    // Back to scale 1 first, because `fitToBounds` sets a frame and content size meant for an
    // unzoomed picture.
    setZoomScale(1);
    fitToBounds();
}

void ZoomableImageView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    // Refits only at scale 1 and for a new size. Without these conditions a layout during a zoom
    // would undo the user's scale and position.
    if (zoomScale() == 1 && bounds().size != fittedSize_) fitToBounds();
}

void ZoomableImageView::fitToBounds() {
    fittedSize_ = bounds().size;
    imageView_->setFrame({0, 0, fittedSize_.width, fittedSize_.height});
    setContentSize(fittedSize_);
    setContentOffset({0, 0});
}

std::shared_ptr<uikit::UIView> ZoomableImageView::viewForZooming(uikit::UIScrollView&) { return imageView_; }

void ZoomableImageView::doubleTapped(uikit::CGPoint point) {
    // Any enlargement counts, including one made by a pinch, so the double tap then returns to the
    // whole picture.
    if (zoomScale() > minimumZoomScale()) {
        setZoomScale(minimumZoomScale(), true);
        return;
    }
    // The point is in the picture's own coordinates, which zooming does not change.
    const auto size = imageView_->bounds().size;
    // Half of each side is left visible at twice the scale. In a view of 300 by 600 that is 150 by
    // 300, and a tap at (100, 200) gives a rectangle from (25, 50) with the tap in its middle.
    const uikit::CGSize visible{size.width / doubleTapScale, size.height / doubleTapScale};
    zoomTo({point.x - visible.width / 2, point.y - visible.height / 2, visible.width, visible.height}, true);
}
