/*
 * Shows one optional image, placed in the view's bounds by the content mode. Drawing and the
 * drawing area both take the placement from imageRect, so they agree on where the image lands.
 * Changing the image asks for a redraw and a new intrinsic size.
 */
#include "platform/uikit/views/UIImageView.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace uikit {

// The size is read for the base class before the body moves the image away.
UIImageView::UIImageView(std::optional<UIImage> image) : UIView(image ? CGRect{{}, image->size()} : CGRect{}) {
    image_ = std::move(image);
    setUserInteractionEnabled(false);
}

void UIImageView::setImage(std::optional<UIImage> image) {
    setNeedsDisplay();
    image_ = std::move(image);
    invalidateIntrinsicContentSize();
}

std::optional<UIColor> UIImageView::renderedTint() const {
    if (image_ && image_->isTemplate()) return tintColor();
    return std::nullopt;
}

CGSize UIImageView::intrinsicContentSize() const {
    if (!image_) return {noIntrinsicMetric, noIntrinsicMetric};
    return image_->size();
}


CGRect UIImageView::imageRect(CGSize size, CGRect bounds, UIViewContentMode mode) {
    using Mode = UIViewContentMode;
    // The size check also keeps the divisions below from dividing by zero.
    if (mode == Mode::scaleToFill || mode == Mode::redraw || size.width <= 0 || size.height <= 0) return bounds;
    if (mode == Mode::scaleAspectFit || mode == Mode::scaleAspectFill) {
        const CGFloat sx = bounds.width() / size.width, sy = bounds.height() / size.height;
        // A 200 by 100 image in 100 by 100 bounds has ratios 0.5 and 1: fit gives 100 by 50, fill
        // gives 200 by 100 and spills over the sides.
        const CGFloat scale = mode == Mode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        size = {size.width * scale, size.height * scale};
    }
    // Centred first; the modes below then move only the axis they name, so top stays centred
    // horizontally.
    CGFloat x = bounds.midX() - size.width / 2, y = bounds.midY() - size.height / 2;
    if (mode == Mode::left || mode == Mode::topLeft || mode == Mode::bottomLeft) x = bounds.minX();
    if (mode == Mode::right || mode == Mode::topRight || mode == Mode::bottomRight) x = bounds.maxX() - size.width;
    if (mode == Mode::top || mode == Mode::topLeft || mode == Mode::topRight) y = bounds.minY();
    if (mode == Mode::bottom || mode == Mode::bottomLeft || mode == Mode::bottomRight) y = bounds.maxY() - size.height;
    return {x, y, size.width, size.height};
}

void UIImageView::draw(CGContext& context, CGRect /*rect*/) const {
    if (!image_) return;
    context.drawImage(*image_, imageRect(image_->size(), bounds(), contentMode()), renderedTint());
}

CGRect UIImageView::drawingArea(CGRect bounds) const {
    if (!image_) return bounds;
    // Filled or unscaled images can reach outside the bounds, so the area covers both.
    return bounds.unionWith(imageRect(image_->size(), bounds, contentMode()));
}

}  // namespace uikit
