#pragma once

#include <optional>

#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// Shows an image; its natural size is the image's. Takes no touches unless told to.
class UIImageView : public UIView {
public:
    static std::shared_ptr<UIImageView> create(std::optional<UIImage> image = std::nullopt) {
        return std::shared_ptr<UIImageView>(new UIImageView(std::move(image)));
    }

    const std::optional<UIImage>& image() const { return image_; }
    void setImage(std::optional<UIImage> image);
    // The colour the image is drawn in: the view's tint for a template image, none for an original one.
    std::optional<UIColor> renderedTint() const;

    CGSize intrinsicContentSize() const override;

    // The image placed by the content mode; a template image in the tint colour.
    void draw(CGContext& context, CGRect rect) const override;
    // An image placed beyond the bounds (centred and larger, or filling) shows there too.
    CGRect drawingArea(CGRect bounds) const override;
    // Where an image of `size` lies in `bounds` under `mode`.
    static CGRect imageRect(CGSize size, CGRect bounds, UIViewContentMode mode);

protected:
    explicit UIImageView(std::optional<UIImage> image = std::nullopt);

private:
    std::optional<UIImage> image_;
};

}  // namespace uikit
