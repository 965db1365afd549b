/*
 * Holds a plain or an attributed text, sizes it through the installed measurer and places it for
 * drawing. Setters that can change the size drop the cached intrinsic size and invalidate it, so
 * the layout asks again and the next request measures afresh. Drawing and hit testing both go
 * through textPlacement, which keeps a tapped character in step with the shrunk fonts, line count
 * and vertical offset on screen.
 */
#include "platform/uikit/text/UILabel.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace uikit {

UILabel::UILabel(CGRect frame) : UIView(frame) {
    setUserInteractionEnabled(false);
    // Hugging one step above the default low lets a neighbour at that default stretch before the
    // label does.
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::horizontal);
    setContentHuggingPriority(UILayoutPriorityDefaultLow + 1, UILayoutAxis::vertical);
}

std::optional<std::string> UILabel::text() const {
    if (attributedText_) return attributedText_->string();
    return text_;
}

void UILabel::setText(std::optional<std::string> text) {
    setNeedsDisplay();
    // At most one of the two texts is set: each setter clears the other, and readers look at the
    // attributed one first.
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
    setNeedsDisplay();
    text_.reset();
    attributedText_ = std::move(text);
    textLayoutDidChange();
}

void UILabel::setFont(UIFont font) {
    setNeedsDisplay();
    font_ = std::move(font);
    textLayoutDidChange();
}

void UILabel::setNumberOfLines(int lines) {
    setNeedsDisplay();
    if (lines == numberOfLines_) return;
    numberOfLines_ = lines;
    textLayoutDidChange();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
    setNeedsDisplay();
    if (mode == lineBreakMode_) return;
    lineBreakMode_ = mode;
    textLayoutDidChange();
}

void UILabel::setPreferredMaxLayoutWidth(CGFloat width) {
    setNeedsDisplay();
    if (width == preferredMaxLayoutWidth_) return;
    preferredMaxLayoutWidth_ = width;
    textLayoutDidChange();
}

void UILabel::layoutWidthDidChange(CGFloat width) {
    // The layout asks for the size right after; invalidating would only schedule another pass.
    if (width == layoutWidth_) return;
    layoutWidth_ = width;
    // With a preferred width the cached size does not depend on the layout width, so it is kept.
    if (preferredMaxLayoutWidth_ <= 0) intrinsicSize_.reset();
}

void UILabel::textLayoutDidChange() {
    intrinsicSize_.reset();
    invalidateIntrinsicContentSize();
}

CGSize UILabel::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    // The weak pointer notices a replaced measurer without keeping the old one alive.
    if (intrinsicSize_ && measuredWith_.lock() == measurer) return *intrinsicSize_;
    TextContainer container{.numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    // The preferred width wins over the layout width. With no preferred width and a layout width
    // of 200, a wrapping label is measured at 200; while both are 0 the width stays unlimited.
    if (const CGFloat wrapWidth = preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : layoutWidth_; wraps() && wrapWidth > 0) {
        container.maxWidth = wrapWidth;
    }
    // This measures the unshrunk text, so a label that adjusts its font size still asks for its
    // full-size width.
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
    // Caps one-line text, which is measured without a limit, and also rounding: a line rounded up
    // to 100 in a width of 99.5 answers 99.5.
    if (size.width > 0) fitting.width = std::min(fitting.width, size.width);
    return fitting;
}

NSAttributedString UILabel::measuredText() const {
    if (!attributedText_) return NSAttributedString(text_.value_or(""), {.font = font_});
    return withDefaultFont(*attributedText_, font_);
}

NSAttributedString UILabel::drawnText(const TextMeasurer& measurer) const {
    NSMutableAttributedString drawn(measuredText());
    NSParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    for (const auto& run : drawn.runs()) {
        NSAttributes missing;
        if (!run.attributes.foregroundColor) missing.foregroundColor = textColor_;
        if (!run.attributes.paragraphStyle) missing.paragraphStyle = paragraph;
        drawn.addAttributes(missing, run.range);
    }
    if (!adjustsFontSize_ || numberOfLines_ != 1 || bounds().width() <= 0) return drawn;
    const CGFloat room = bounds().width();
    // The default container has no width limit, so this is the text's natural width.
    CGFloat width = measurer.measure(drawn, {}).width;
    if (width <= room) return drawn;
    // Glyphs do not narrow in proportion to their size and widths are whole points, so text shrunk by the ratio
    // of the widths can still be a little too wide, and would be cut: it shrinks again until it fits or reaches
    // the least scale.
    const NSAttributedString unscaled = drawn;
    NSMutableAttributedString scaled = drawn;
    for (CGFloat scale = 1; width > room && scale > minimumScaleFactor_;) {
        // The factor is at most 0.98, so each pass shrinks noticeably even when the text is barely
        // too wide. With room 100 and width 130 the scale becomes 0.769; if that still measures
        // 101, the next is 0.769 * 0.98 = 0.754, not below the least scale.
        scale = std::max(minimumScaleFactor_, scale * std::min(room / width, CGFloat(0.98)));
        // The scale is cumulative, so each pass starts from the unscaled text. Every run has a
        // font here because measuredText filled the gaps, which the dereference below relies on.
        scaled = NSMutableAttributedString(unscaled);
        for (const auto& run : unscaled.runs())
            scaled.addAttributes({.font = run.attributes.font->withSize(run.attributes.font->pointSize() * scale)},
                                 run.range);
        width = measurer.measure(scaled, {}).width;
    }
    return scaled;
}

void UILabel::draw(CGContext& context, CGRect /*rect*/) const {
    const auto measurer = textMeasurer();
    if (!measurer || !text() || text()->empty()) return;
    const TextPlacement placed = textPlacement(*measurer);
    context.drawText(placed.text, placed.rect, placed.container);
}

std::optional<std::size_t> UILabel::characterIndex(CGPoint point) const {
    const auto measurer = textMeasurer();
    if (!measurer || !text() || text()->empty()) return std::nullopt;
    const TextPlacement placed = textPlacement(*measurer);
    // The measurer lays text out from (0, 0), so the point is moved into the text rectangle's
    // coordinates.
    return measurer->characterIndex(placed.text, placed.container,
                                    {point.x - placed.rect.minX(), point.y - placed.rect.minY()});
}

UILabel::TextPlacement UILabel::textPlacement(const TextMeasurer& measurer) const {
    const NSAttributedString drawn = drawnText(measurer);
    const CGRect area = bounds();
    TextContainer container{.maxWidth = area.width(), .numberOfLines = numberOfLines_, .lineBreakMode = lineBreakMode_};
    CGSize size = measurer.measure(drawn, container);
    // As on the phone, a label too low for its text shows the lines that fit, the last one cut.
    if (size.height > area.height() + 0.5 && container.numberOfLines != 1) {
        TextContainer more = container;
        for (more.numberOfLines = 2; container.numberOfLines == 0 || more.numberOfLines <= container.numberOfLines;
             ++more.numberOfLines) {
            // Stops at the first line count that is too high; one fewer is kept, and never less
            // than one. With 20-point lines in a height of 50, two lines take 40 and three take
            // 60, so two remain. The half point tolerates heights rounded up to whole points.
            if (measurer.measure(drawn, more).height > area.height() + 0.5) break;
        }
        container.numberOfLines = more.numberOfLines - 1;
        size = measurer.measure(drawn, container);
    }
    // Text of 21 points in a height of 44 starts 11.5 down; text higher than the bounds starts at
    // their top instead of above it.
    const CGFloat top = area.minY() + std::max(0.0, (area.height() - size.height) / 2);
    return {drawn, container, {area.minX(), top, area.width(), size.height}};
}

}  // namespace uikit
