/*
 * Declares a text view that stores its content in one of two forms, plain or attributed, beside
 * the font, colour, alignment and line settings that shape it. The plain form takes its look from
 * those settings, while the attributed form brings its own attributes. Both text getters can be
 * called whichever form was set.
 */
#pragma once

#include <optional>
#include <string>

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIView.h"

namespace uikit {

// Read-only text. Takes no touches unless told to.
class UILabel : public UIView {
public:
    explicit UILabel(CGRect frame = {});

    std::optional<std::string> text() const;
    void setText(std::optional<std::string> text);
    // The attributed text, or the plain text in the label's font and colour.
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);
    const UIFont& font() const { return font_; }
    void setFont(UIFont font);
    const UIColor& textColor() const { return textColor_; }
    // An empty optional brings back the default label colour.
    void setTextColor(std::optional<UIColor> color) { textColor_ = color.value_or(UIColor::label()); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; }
    // 0 means as many lines as the text needs.
    int numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(int lines);
    NSLineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(NSLineBreakMode mode) { lineBreakMode_ = mode; }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    CGFloat minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(CGFloat factor) { minimumScaleFactor_ = factor; }

private:
    // At most one of these two holds a value, since setting either clears the other. Both empty
    // means the label has no text.
    std::optional<std::string> text_;
    std::optional<NSAttributedString> attributedText_;
    UIFont font_ = UIFont::systemFont(17);
    UIColor textColor_ = UIColor::label();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    // The defaults give one line, cut off at its tail.
    int numberOfLines_ = 1;
    NSLineBreakMode lineBreakMode_ = NSLineBreakMode::byTruncatingTail;
    bool adjustsFontSize_ = false;
    CGFloat minimumScaleFactor_ = 0;
};

}  // namespace uikit
