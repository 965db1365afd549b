#include "platform/uikit/UILabel.h"

#include <algorithm>

namespace uikit {

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::horizontal);
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::vertical);
}

std::optional<std::string> UILabel::text() const {
    if (attributedText_) return attributedText_->string();
    return text_;
}

void UILabel::setText(std::optional<std::string> text) {
    attributedText_.reset();
    text_ = std::move(text);
    textLayoutDidChange();
}

std::optional<NSAttributedString> UILabel::attributedText() const {
    if (attributedText_) return attributedText_;
    if (!text_) return std::nullopt;
    return NSAttributedString(*text_, {.font = font_, .foregroundColor = textColor_});
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    text_.reset();
    attributedText_ = std::move(text);
    textLayoutDidChange();
}

void UILabel::setFont(UIFont font) {
    font_ = std::move(font);
    textLayoutDidChange();
}

void UILabel::setNumberOfLines(int lines) {
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    textLayoutDidChange();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    textLayoutDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    if (width == preferredMaxLayoutWidth_) return;
    preferredMaxLayoutWidth_ = width;
    textLayoutDidChange();
}

void UILabel::textLayoutDidChange() {
    intrinsicSize_.reset();
    invalidateIntrinsicContentSize();
}

CGSize UILabel::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (intrinsicSize_ && measurer && measuredWith_.lock() == measurer) return *intrinsicSize_;
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    if (wraps() && preferredMaxLayoutWidth_ > 0) container.maxWidth = preferredMaxLayoutWidth_;
    const CGSize size = measure(container);
    if (measurer) {
        intrinsicSize_ = size;
        measuredWith_ = measurer;
    }
    return size;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    if (wraps() && size.width > 0) container.maxWidth = size.width;
    CGSize fitting = measure(container);
    if (fitting.width != noIntrinsicMetric && size.width > 0) fitting.width = std::min(fitting.width, size.width);
    return fitting;
}

CGSize UILabel::measure(TextContainer container) const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    return measurer->measure(measuredText(), container);
}

NSAttributedString UILabel::measuredText() const {
    if (!attributedText_) return NSAttributedString(text_.value_or(""), {.font = font_});
    return withDefaultFont(*attributedText_, font_);
}

}  // namespace uikit
