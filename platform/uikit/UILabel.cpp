/*
 * Holds a label's content as either plain or attributed text and turns it into sizes and character
 * positions with the help of the text measurer. Setters that affect layout end in
 * textLayoutDidChange, which drops the cached size and invalidates the intrinsic size;
 * intrinsicContentSize fills the cache again when next asked. sizeThatFits and characterIndex
 * measure afresh against their own widths, and measuredText supplies the string for all three.
 */
#include "platform/uikit/UILabel.h"

#include <algorithm>

namespace uikit {

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    // One step above defaultLow, so a neighbour left at defaultLow is stretched before the label
    // is.
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::horizontal);
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::vertical);
}

std::optional<std::string> UILabel::text() const {
    if (attributedText_) return attributedText_->string();
    return text_;
}

void UILabel::setText(std::optional<std::string> text) {
    // Plain and attributed text exclude each other. text() looks at the attributed one first, so a
    // leftover there would hide the new string.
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

void UILabel::layoutWidthDidChange(CGFloat width) {
    // The layout asks for the size right after; invalidating would only schedule another pass.
    if (width == layoutWidth_) return;
    layoutWidth_ = width;
    // The cached size depends on the layout width only while no preferred width is set. With a
    // preferred width of 200, a change from 300 to 250 leaves it valid.
    if (preferredMaxLayoutWidth_ <= 0) intrinsicSize_.reset();
}

void UILabel::textLayoutDidChange() {
    intrinsicSize_.reset();
    invalidateIntrinsicContentSize();
}

CGSize UILabel::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    // The cache counts only for the measurer that filled it; a replaced or expired one forces a
    // new measurement.
    if (intrinsicSize_ && measuredWith_.lock() == measurer) return *intrinsicSize_;
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    // A positive preferred width wins over the layout width. If neither is positive, or the text
    // doesn't wrap, maxWidth keeps its default.
    if (const CGFloat wrapWidth = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : layoutWidth_; wraps() && wrapWidth > 0) {
        container.maxWidth = wrapWidth;
    }
    intrinsicSize_ = measurer->measure(measuredText(), container);
    measuredWith_ = measurer;
    return *intrinsicSize_;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    if (wraps() && size.width > 0) container.maxWidth = size.width;
    CGSize fitting = measurer->measure(measuredText(), container);
    // A line that can't wrap may measure wider than the offer: 140 against 100 is reported as 100,
    // with the height unchanged.
    if (size.width > 0) fitting.width = std::min(fitting.width, size.width);
    return fitting;
}

NSAttributedString UILabel::measuredText() const {
    if (!attributedText_) return NSAttributedString(text_.value_or(""), {.font = font_});
    return withDefaultFont(*attributedText_, font_);
}

std::optional<std::size_t> UILabel::characterIndex(CGPoint point) const {
    const auto measurer = textMeasurer();
    if (!measurer || bounds().width() <= 0) return std::nullopt;
    NSMutableAttributedString text(measuredText());
    // The label's alignment applies only if the first character has no paragraph style; otherwise
    // the text keeps its own styles throughout.
    if (text.length() > 0 && !text.attributes(0).paragraphStyle)
        text.addAttributes({.paragraphStyle = NSParagraphStyle{.alignment = alignment_}}, {0, text.length()});
    const TextContainer container{.maxWidth = bounds().width(), .numberOfLines = numberOfLines_,
                                  .lineBreakMode = lineBreakMode_};
    // The text block is centred vertically. In bounds 40 high with text 20 high, top is 10, so a
    // point at y 15 becomes 5 in the text's coordinates.
    const CGFloat top = (bounds().height() - measurer->measure(text, container).height) / 2;
    return measurer->characterIndex(text, container, {point.x, point.y - top});
}

}  // namespace uikit
