#pragma once

#include <optional>

#include "platform/uikit/controls/SpinnerTurns.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A spinner. While it hides when stopped (the default), it is hidden exactly when it does not spin.
class UIActivityIndicatorView : public UIView {
public:
    enum class Style { medium, large, white, whiteLarge, gray };

    static std::shared_ptr<UIActivityIndicatorView> create(Style style = Style::medium) {
        return std::shared_ptr<UIActivityIndicatorView>(new UIActivityIndicatorView(style));
    }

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

    // Eight spokes round the centre, the brightest one turning once a second while it animates (by the main
    // run loop's clock, so the drawing follows virtual time in tests). Drawn while it animates, it turns on.
    void draw(CGContext& context, CGRect rect) const override;
    // The spokes of a spinner of `diameter` at `center`; only the first `shown` of them (of 8) when a pull
    // reveals it bit by bit, and the brightest at `phase`.
    static void drawSpokes(CGContext& context, CGPoint center, CGFloat diameter, const UIColor& color, int shown,
                           int phase);

protected:
    explicit UIActivityIndicatorView(Style style = Style::medium);

    void didMoveToWindow() override;

private:
    Style style_;
    std::optional<UIColor> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    // Drawing starts the turns again once the spinner shows after it was hidden.
    mutable SpinnerTurns turns_{*this};
};

}  // namespace uikit
