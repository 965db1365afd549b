#pragma once

#include <optional>

#include "platform/uikit/controls/UIControl.h"

namespace uikit {

// An on/off control, 51 × 31 points; a tap flips it and sends valueChanged.
class UISwitch : public UIControl {
public:
    static std::shared_ptr<UISwitch> create() { return std::shared_ptr<UISwitch>(new UISwitch()); }

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::optional<UIColor>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<UIColor> color) { onTintColor_ = color; setNeedsDisplay(); }
    const std::optional<UIColor>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<UIColor> color) { thumbTintColor_ = color; setNeedsDisplay(); }

    // A rounded track, filled with the on tint while on, and a round white thumb at the end of its state.
    void draw(CGContext& context, CGRect rect) const override;
    // The thumb's shadow reaches past the bounds, wherever the thumb stands.
    CGRect drawingArea(CGRect bounds) const override;
    // Its fixed size, which it hugs strongly: a row stretches its neighbours rather than the switch.
    CGSize intrinsicContentSize() const override { return {51, 31}; }

protected:
    UISwitch();

    void didTapInside(CGPoint location) override;

private:
    bool on_ = false;
    std::optional<UIColor> onTintColor_;
    std::optional<UIColor> thumbTintColor_;
};

}  // namespace uikit
