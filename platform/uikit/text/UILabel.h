#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// Read-only text. Takes no touches unless told to. Its sizes come from the installed text measurer; without
// one the label has no intrinsic metric and sizeThatFits answers UIView::noIntrinsicMetric on both sides.
class UILabel : public UIView {
public:
    static std::shared_ptr<UILabel> create(CGRect frame = {}) { return std::shared_ptr<UILabel>(new UILabel(frame)); }

    std::optional<std::string> text() const;
    void setText(std::optional<std::string> text);
    // The attributed text, or the plain text in the label's font and colour.
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);
    const UIFont& font() const { return font_; }
    void setFont(UIFont font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(std::optional<UIColor> color) { textColor_ = color.value_or(UIColor::label()); setNeedsDisplay(); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; setNeedsDisplay(); }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode);
    // The width a multi-line label (numberOfLines 0 or more than 1) wraps at for its intrinsic size; 0 lays
    // each paragraph out on one line.
    CGFloat preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(CGFloat width);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; setNeedsDisplay(); }
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; setNeedsDisplay(); }

    // The text's size, wrapped at preferredMaxLayoutWidth when the label has more than one line.
    CGSize intrinsicContentSize() const override;
    // The size the text needs within `size.width` (no limit when it is 0 or less), within the line limit.
    // A one-line label never wraps: its width is the text's, capped at `size.width`. The height is not capped.
    CGSize sizeThatFits(CGSize size) const;
    // A wrapping label without a preferred width wraps at the width the layout gives it.
    bool hasIntrinsicHeightForWidth() const override { return wraps(); }
    void layoutWidthDidChange(CGFloat width) override;

    // The UTF-16 index of the character drawn under `point` (in the label's coordinates), for labels whose
    // parts answer taps differently; none beside the text or without a text measurer.
    std::optional<std::size_t> characterIndex(CGPoint point) const;

    // The text centred vertically in the bounds, cut to the lines that fit them.
    void draw(CGContext& context, CGRect rect) const override;
    // Glyphs' side bearings reach a little past the sides ("/" at the start of a line).
    CGRect drawingArea(CGRect bounds) const override { return bounds.insetBy(-2, 0); }

protected:
    explicit UILabel(CGRect frame = {});

private:
    bool wraps() const { return numberOfLines_ != 1; }
    // Forgets the measured size and tells the layout: every change that can move the text comes here.
    void textLayoutDidChange();
    // The text with the label's font under every run that has none, as it is drawn.
    NSAttributedString measuredText() const;
    // The measured text with the label's colour and alignment where it carries none, and its fonts shrunk to
    // fit the width when the label adjusts its font size.
    NSAttributedString drawnText(const TextMeasurer& measurer) const;
    // Where the text is drawn: the drawn text, the room it is laid out in and its rectangle in the bounds.
    struct TextPlacement {
        NSAttributedString text;
        TextContainer container;
        CGRect rect;
    };
    TextPlacement textPlacement(const TextMeasurer& measurer) const;

    std::optional<std::string> text_;
    std::optional<NSAttributedString> attributedText_;
    UIFont font_ = UIFont::systemFont(17);
    UIColor textColor_ = UIColor::label();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    CGFloat preferredMaxLayoutWidth_ = 0;
    CGFloat layoutWidth_ = 0;
    // Measuring shapes the whole text, and layout passes ask again and again: the size is kept until the text
    // or how it is laid out changes (or another measurer is installed).
    mutable std::optional<CGSize> intrinsicSize_;
    mutable std::weak_ptr<const TextMeasurer> measuredWith_;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
};

}  // namespace uikit
