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
    invalidateIntrinsicContentSize();
}

std::optional<NSAttributedString> UILabel::attributedText() const {
    if (attributedText_) return attributedText_;
    if (!text_) return std::nullopt;
    return NSAttributedString(*text_, {.font = font_, .foregroundColor = textColor_});
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
    text_.reset();
    attributedText_ = std::move(text);
    invalidateIntrinsicContentSize();
}

void UILabel::setFont(UIFont font) {
    font_ = std::move(font);
    invalidateIntrinsicContentSize();
}

void UILabel::setNumberOfLines(int lines) {
    numberOfLines_ = lines;
    invalidateIntrinsicContentSize();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    lineBreakMode_ = mode;
    invalidateIntrinsicContentSize();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    preferredMaxLayoutWidth_ = width;
    invalidateIntrinsicContentSize();
}

CGSize UILabel::intrinsicContentSize() const {
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    if (wraps() && preferredMaxLayoutWidth_ > 0) container.maxWidth = preferredMaxLayoutWidth_;
    return measure(container);
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    if (wraps() && size.width > 0) container.maxWidth = size.width;
    CGSize fitting = measure(container);
    if (fitting.width != noIntrinsicMetric && size.width > 0) fitting.width = std::min(fitting.width, size.width);
    return fitting;
}

CGSize UILabel::measure(TextContainer container) const {
    const TextMeasurer* measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    return measurer->measure(measuredText(), container);
}

NSAttributedString UILabel::measuredText() const {
    if (!attributedText_) return NSAttributedString(text_.value_or(""), {.font = font_});
    return withDefaultFont(*attributedText_, font_);
}

}  // namespace uikit
