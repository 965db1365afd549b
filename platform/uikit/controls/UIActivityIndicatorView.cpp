/*
 * Draws a spinner of eight fading spokes and controls when it turns. The animating flag tells
 * whether it should turn, while the turns helper owns the timer and the phase and asks for the
 * redraws. Starting, stopping, a change of window and drawing all pass the flag on to the helper,
 * which checks for itself that the view shows.
 */
#include "platform/uikit/controls/UIActivityIndicatorView.h"

#include <cmath>
#include <numbers>

#include "platform/uikit/views/CGContext.h"

namespace uikit {

UIActivityIndicatorView::UIActivityIndicatorView(Style style) : style_(style) {
    // The size depends on the style, which the initialiser list has already set.
    setFrame({{}, intrinsicContentSize()});
    setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    setNeedsDisplay();
    hidesWhenStopped_ = hides;
    // Switching this off does not show a spinner that is already hidden, and startAnimating then
    // leaves it hidden too.
    if (hides && !animating_) setHidden(true);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(false);
    // Comes after the spinner is shown, because spin cancels the turns of a hidden view.
    turns_.spin(true);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(true);
    turns_.spin(false);
}

void UIActivityIndicatorView::didMoveToWindow() { turns_.spin(animating_); }

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    const bool large = style_ == Style::large || style_ == Style::whiteLarge;
    return large ? CGSize{37, 37} : CGSize{20, 20};
}

void UIActivityIndicatorView::drawSpokes(CGContext& context, CGPoint center, CGFloat diameter, const UIColor& color,
                                         int shown, int phase) {
    constexpr int spokes = 8;
    // For a diameter of 20, outer is 10, inner 4.5 and width 2. The line runs from radius 5.5 to
    // 9, and its round caps fill out the rest to 4.5 and 10.
    const CGFloat outer = diameter / 2, inner = outer * 0.45, width = std::max(2.0, diameter / 10);
    for (int i = 0; i < std::min(shown, spokes); ++i) {
        const CGFloat angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / spokes;
        UIBezierPath spoke;
        spoke.moveTo({center.x + std::cos(angle) * (inner + width / 2), center.y + std::sin(angle) * (inner + width / 2)});
        spoke.addLineTo({center.x + std::cos(angle) * (outer - width / 2), center.y + std::sin(angle) * (outer - width / 2)});
        spoke.lineWidth = width;
        spoke.lineCapStyle = CGLineCap::round;
        // The spoke at the phase is brightest, the ones behind it fade.
        const int behind = ((phase - i) % spokes + spokes) % spokes;
        // At phase 1, spoke 1 has the full alpha, spoke 0 has 0.9 of it and spoke 2, seven behind,
        // has 0.3.
        context.strokePath(spoke, color.withAlphaComponent(color.alphaComponent() * (1.0 - 0.1 * behind)));
    }
}

void UIActivityIndicatorView::draw(CGContext& context, CGRect /*rect*/) const {
    const bool white = style_ == Style::white || style_ == Style::whiteLarge;
    const UIColor color = color_.value_or(white ? UIColor::white() : UIColor::systemGray());
    // Comes before the phase is read, since turns that start here take a new phase from the clock.
    turns_.spin(animating_);
    const int phase = animating_ ? turns_.phase() : 0;
    const CGSize size = intrinsicContentSize();
    drawSpokes(context, {bounds().midX(), bounds().midY()}, std::min(size.width, size.height), color, 8, phase);
}

}  // namespace uikit
