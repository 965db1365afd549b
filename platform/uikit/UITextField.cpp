/*
 * Implements a single-line text field whose plain string, text_, is what gets edited; the
 * attributed version is an optional extra that any edit discards. Typing and deleting go through
 * edit, which asks the delegate first, while replace skips that question; both send
 * editingChanged. Selections are counted in UTF-16 units, and without one, typing happens at the
 * end of the text. Gaining first responder status puts the caret at the end, and losing it clears
 * the selection.
 */
#include "platform/uikit/UITextField.h"

#include <algorithm>

#include "platform/uikit/TextMeasurement.h"

namespace uikit {

UITextField::UITextField(CGRect frame) : UIControl(frame), UITextInputTraits(UITextAutocapitalizationType::sentences) {}

void UITextField::setText(std::optional<std::string> text) {
    setNeedsDisplay();
    attributedText_.reset();
    text_ = text.value_or("");
    // An existing selection may no longer fit, so it shrinks to a caret after the new text; no
    // selection stays none.
    if (selection_) selection_ = NSRange{utf16Length(text_), 0};
    invalidateIntrinsicContentSize();
}

std::optional<NSAttributedString> UITextField::attributedText() const {
    if (attributedText_) return attributedText_;
    return NSAttributedString(text_, {.font = font_, .foregroundColor = textColor_});
}

void UITextField::setAttributedText(std::optional<NSAttributedString> text) {
    setNeedsDisplay();
    // setText has to run first because it clears attributedText_; in the other order the new value
    // would be lost.
    setText(text ? std::optional(text->string()) : std::nullopt);
    attributedText_ = std::move(text);
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    setNeedsDisplay();
    placeholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    setNeedsDisplay();
    attributedPlaceholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void UITextField::setFont(std::optional<UIFont> font) {
    setNeedsDisplay();
    // An empty optional brings back the 17 point system font.
    font_ = font.value_or(UIFont::systemFont(17));
    invalidateIntrinsicContentSize();
}

CGSize UITextField::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    const CGSize text = measurer->measure(shownText(), {.numberOfLines = 1});
    // The line height is the lower limit, so a field with neither text nor placeholder keeps its
    // height.
    return {text.width, std::max(text.height, measurer->lineHeight(font_))};
}

NSAttributedString UITextField::shownText() const {
    if (!text_.empty()) return withDefaultFont(attributedText_.value_or(NSAttributedString(text_)), font_);
    // The placeholder counts only while the text is empty, and the attributed one wins over the
    // plain one.
    if (attributedPlaceholder_) return withDefaultFont(*attributedPlaceholder_, font_);
    return NSAttributedString(placeholder_.value_or(""), {.font = font_});
}

void UITextField::insertText(const std::string& text) {
    const NSRange range = selection_.value_or(NSRange{utf16Length(text_), 0});
    edit(range, text);
}

void UITextField::deleteBackward() {
    const NSRange selection = selection_.value_or(NSRange{utf16Length(text_), 0});
    // A selection is deleted as a whole. Otherwise the character before the caret goes, and if
    // there is none, the delegate isn't even asked.
    if (selection.length > 0) {
        edit(selection, "");
    } else if (const auto character = characterRangeBefore(text_, selection.location)) {
        edit(*character, "");
    }
}

void UITextField::pressReturn() {
    const auto strongDelegate = delegate();
    if (strongDelegate && !strongDelegate->textFieldShouldReturn(*this)) return;
    // Read before sending, since a handler may change the actions. A field with no action for this
    // event keeps first responder status after return.
    const bool resigns = hasActions(Event::editingDidEndOnExit);
    sendActions(Event::editingDidEndOnExit);
    if (resigns) resignFirstResponder();
}

void UITextField::clear() {
    const auto strongDelegate = delegate();
    if (strongDelegate && !strongDelegate->textFieldShouldClear(*this)) return;
    setText("");
    // setText sends no event, so clearing has to report the change itself.
    sendActions(Event::editingChanged);
}

bool UITextField::edit(NSRange range, const std::string& replacement) {
    if (const auto strongDelegate = delegate();
        strongDelegate && !strongDelegate->textFieldShouldChangeCharacters(*this, range, replacement))
        return false;
    // Computed after the delegate's answer, so it works on the text as the delegate left it. If it
    // yields nothing, text and selection stay as they are and no event is sent.
    auto edited = replacing(text_, range, replacement);
    if (!edited) return false;
    attributedText_.reset();
    text_ = std::move(*edited);
    // The caret goes right behind the inserted text: replacing {1, 3} in "hello" with "a" gives
    // "hao" and a caret at 2.
    selection_ = NSRange{range.location + utf16Length(replacement), 0};
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    sendActions(Event::editingChanged);
    return true;
}

bool UITextField::canBecomeFirstResponder() const { return isEnabled(); }

void UITextField::didBecomeFirstResponder() {
    // Set before the delegate and the actions run, so they find the caret in place and may move
    // it.
    selection_ = NSRange{utf16Length(text_), 0};
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textFieldDidBeginEditing(*this);
    sendActions(Event::editingDidBegin);
}

void UITextField::didResignFirstResponder() {
    selection_.reset();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textFieldDidEndEditing(*this);
    sendActions(Event::editingDidEnd);
}

void UITextField::didTapInside(CGPoint) { becomeFirstResponder(); }

std::size_t UITextField::documentLength() const { return utf16Length(text_); }

std::optional<std::string> UITextField::text(NSRange range) const { return substring(text_, range); }

// Works like edit but without asking the delegate, so it can't be refused.
void UITextField::replace(NSRange range, const std::string& text) {
    auto edited = replacing(text_, range, text);
    if (!edited) return;
    attributedText_.reset();
    text_ = std::move(*edited);
    selection_ = NSRange{range.location + utf16Length(text), 0};
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    sendActions(Event::editingChanged);
}

void UITextField::setSelectedTextRange(std::optional<NSRange> range) {
    setNeedsDisplay();
    // A range that substring can't resolve is refused and the old selection stays; an empty
    // optional clears it.
    if (range && !substring(text_, *range)) return;
    selection_ = range;
}

}  // namespace uikit
