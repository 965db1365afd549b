#pragma once

#include <optional>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/views/UIColor.h"

namespace uikit {

class UIView;

// The drawing facts of a view: rounded corners, border, shadow and rasterisation. Each view owns one, and
// each change of it has the view painted again.
class CALayer {
public:
    explicit CALayer(UIView* view = nullptr) : view_(view) {}
    CALayer(const CALayer&) = delete;
    CALayer& operator=(const CALayer&) = delete;

    CGFloat cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(CGFloat radius) { set(cornerRadius_, radius); }
    // Clips the contents and the sublayers to the rounded bounds; the same setting as the view's clipsToBounds.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { set(masksToBounds_, masks); }

    CGFloat borderWidth() const { return borderWidth_; }
    void setBorderWidth(CGFloat width) { set(borderWidth_, width); }
    const std::optional<UIColor>& borderColor() const { return borderColor_; }
    void setBorderColor(std::optional<UIColor> color) { set(borderColor_, color); }

    const std::optional<UIColor>& shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<UIColor> color) { set(shadowColor_, color); }
    CGSize shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(CGSize offset) { set(shadowOffset_, offset); }
    CGFloat shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(CGFloat radius) { set(shadowRadius_, radius); }
    // Kept within 0…1.
    float shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(float opacity);

    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { set(shouldRasterize_, rasterize); }
    CGFloat rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(CGFloat scale) { set(rasterizationScale_, scale); }

private:
    template <typename T>
    void set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        changed();
    }
    void changed();

    UIView* view_;
    CGFloat cornerRadius_ = 0;
    bool masksToBounds_ = false;
    CGFloat borderWidth_ = 0;
    std::optional<UIColor> borderColor_ = UIColor::black();
    std::optional<UIColor> shadowColor_ = UIColor::black();
    CGSize shadowOffset_{0, -3};
    CGFloat shadowRadius_ = 3;
    float shadowOpacity_ = 0;
    bool shouldRasterize_ = false;
    CGFloat rasterizationScale_ = 1;
};

}  // namespace uikit
