#pragma once

#include <optional>

#include "platform/uikit/UIView.h"

namespace uikit {

// A spinner. While it hides when stopped (the default), it is hidden exactly when it does not spin.
class UIActivityIndicatorView : public UIView {
public:
    enum class Style { medium, large, white, whiteLarge, gray };

    explicit UIActivityIndicatorView(Style style = Style::medium);

    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; setNeedsDisplay(); }
    const std::optional<UIColor>& color() const { return color_; }
    void setColor(std::optional<UIColor> color) { color_ = color; setNeedsDisplay(); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return animating_; }
    void startAnimating();
    void stopAnimating();

    CGSize intrinsicContentSize() const override;

private:
    Style style_;
    std::optional<UIColor> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace uikit
