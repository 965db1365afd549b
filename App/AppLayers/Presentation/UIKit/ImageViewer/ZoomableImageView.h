#pragma once

#include <memory>
#include <optional>

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/views/UIImageView.h"

// A picture that zooms: a pinch scales it between 1 and 4 times, a double tap zooms twice as large about the
// tapped point or back to the whole picture, and a drag pans the zoomed picture. At the whole-picture scale the
// picture fits the view (aspect fit) and sits in its middle.
class ZoomableImageView : public uikit::UIScrollView, public uikit::UIScrollViewDelegate {
public:
    static constexpr uikit::CGFloat maximumScale = 4;
    static constexpr uikit::CGFloat doubleTapScale = 2;

    static std::shared_ptr<ZoomableImageView> create(uikit::CGRect frame = {});

    // Shows `image` at the whole-picture scale.
    void display(const std::optional<uikit::UIImage>& image);
    const std::shared_ptr<uikit::UIImageView>& imageView() const { return imageView_; }

    void layoutSubviews() override;
    std::shared_ptr<uikit::UIView> viewForZooming(uikit::UIScrollView& scrollView) override;

protected:
    explicit ZoomableImageView(uikit::CGRect frame) : UIScrollView(frame) {}
    void setup();

private:
    void doubleTapped(uikit::CGPoint point);
    // The picture at the whole-picture scale: as large as the view, the offset centred.
    void fitToBounds();

    std::shared_ptr<uikit::UIImageView> imageView_ = uikit::UIImageView::create();
    uikit::CGSize fittedSize_;
    rx::DisposeBag bag_;
};
