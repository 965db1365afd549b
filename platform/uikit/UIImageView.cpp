/*
 * Shows an optional image and takes its natural size from it, starting with an empty frame when
 * there is none.
 */
#include "platform/uikit/UIImageView.h"

namespace uikit {

UIImageView::UIImageView(std::optional<UIImage> image) : UIView(image ? CGRect{{}, image->size()} : CGRect{}) {
    image_ = std::move(image);
    setUserInteractionEnabled(false);
}

void UIImageView::setImage(std::optional<UIImage> image) {
    setNeedsDisplay();
    image_ = std::move(image);
    // The natural size follows the image, so layout has to measure again.
    invalidateIntrinsicContentSize();
}

// Only template images take the view's tint.
std::optional<UIColor> UIImageView::renderedTint() const {
    if (image_ && image_->isTemplate()) return tintColor();
    return std::nullopt;
}

CGSize UIImageView::intrinsicContentSize() const {
    if (!image_) return {noIntrinsicMetric, noIntrinsicMetric};
    return image_->size();
}

}  // namespace uikit
