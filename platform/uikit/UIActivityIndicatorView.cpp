/*
 * Starts and stops a spinner and, while hidesWhenStopped_ is set, shows or hides it to match. It
 * begins stopped, hence hidden.
 */
#include "platform/uikit/UIActivityIndicatorView.h"

namespace uikit {

UIActivityIndicatorView::UIActivityIndicatorView(Style style) : style_(style) {
    setFrame({{}, intrinsicContentSize()});
    setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    setNeedsDisplay();
    hidesWhenStopped_ = hides;
    // Clearing the flag leaves visibility alone, so a spinner already hidden stays hidden.
    if (hides && !animating_) setHidden(true);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    setNeedsDisplay();
    if (hidesWhenStopped_) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    // Both large styles measure 37 by 37, the others 20 by 20.
    const bool large = style_ == Style::large || style_ == Style::whiteLarge;
    return large ? CGSize{37, 37} : CGSize{20, 20};
}

}  // namespace uikit
