#include "platform/uikit/UILabel.h"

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

}  // namespace uikit
