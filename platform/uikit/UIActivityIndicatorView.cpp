#include "platform/uikit/UIActivityIndicatorView.h"

namespace uikit {

UIActivityIndicatorView::UIActivityIndicatorView(Style style) : style_(style) {
    setFrame({{}, intrinsicContentSize()});
    setHidden(true);
}

void UIActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (hides && !animating_) setHidden(true);
}

void UIActivityIndicatorView::startAnimating() {
    animating_ = true;
    if (hidesWhenStopped_) setHidden(false);
}

void UIActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

CGSize UIActivityIndicatorView::intrinsicContentSize() const {
    const bool large = style_ == Style::large || style_ == Style::whiteLarge;
    return large ? CGSize{37, 37} : CGSize{20, 20};
}

}  // namespace uikit
