/*
 * Implements a text view that can be edited, selected and tapped for links. Typing and deleting go
 * through edit, which lets the delegate refuse; replace doesn't ask, but both tell the delegate
 * once the text has changed. Any such edit drops the attributed version and leaves a caret behind
 * the new text. As text_ holds the plain string, attributedText builds a styled copy from font and
 * colour when none was set.
 */
#include "platform/uikit/UITextView.h"

namespace uikit {

UITextView::UITextView(CGRect frame) : UIView(frame), UITextInputTraits(UITextAutocapitalizationType::sentences) {}

void UITextView::setText(std::optional<std::string> text) {
    setNeedsDisplay();
    attributedText_.reset();
    text_ = text.value_or("");
    // Only an existing selection is moved, to a caret after the new text, because its old range
    // may not fit any more.
    if (selection_) selection_ = NSRange{utf16Length(text_), 0};
}

NSAttributedString UITextView::attributedText() const {
    if (attributedText_) return *attributedText_;
    NSAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    return NSAttributedString(text_, attributes);
}

void UITextView::setAttributedText(std::optional<NSAttributedString> text) {
    setNeedsDisplay();
    // setText clears attributedText_, so the new value can be stored only afterwards.
    setText(text ? std::optional(text->string()) : std::nullopt);
    attributedText_ = std::move(text);
}

void UITextView::setEditable(bool editable) {
    setNeedsDisplay();
    editable_ = editable;
    // Turning editing off also ends an edit in progress, which clears the selection through
    // didResignFirstResponder.
    if (!editable) resignFirstResponder();
}

void UITextView::insertText(const std::string& text) {
    // Text replaces the selection or, without one, is added at the end.
    edit(selection_.value_or(NSRange{utf16Length(text_), 0}), text);
}

void UITextView::deleteBackward() {
    const NSRange selection = selection_.value_or(NSRange{utf16Length(text_), 0});
    // A selection is removed whole; without one, the character before the caret is removed.
    if (selection.length > 0) {
        edit(selection, "");
    } else if (const auto character = characterRangeBefore(text_, selection.location)) {
        edit(*character, "");
    } else {
        // At the very start the system still offers the (empty) deletion to the delegate.
        edit({0, 0}, "");
    }
}

// Returns true when the tapped character has a link and the delegate lets it be followed. Text
// that isn't selectable has no working links.
bool UITextView::tapCharacter(std::size_t utf16Offset) {
    if (!selectable_) return false;
    const auto text = attributedText();
    const auto link = text.attributes(utf16Offset).link;
    if (!link) return false;
    // The link's range: the neighbouring runs with the same link value.
    NSRange range{utf16Offset, 0};
    const auto runs = text.runs();
    for (const auto& run : runs) {
        if (run.attributes.link != link) continue;
        const bool touches = run.range.location <= range.end() && range.location <= run.range.end();
        if (!touches) continue;
        const std::size_t start = std::min(range.location, run.range.location);
        const std::size_t end = std::max(range.end(), run.range.end());
        range = {start, end - start};
    }
    const auto strongDelegate = delegate();
    // With no delegate to object, the link may be followed.
    return !strongDelegate ||
           strongDelegate->textViewShouldInteractWithURL(*this, *link, range, UITextItemInteraction::invokeDefaultAction);
}

bool UITextView::edit(NSRange range, const std::string& replacement) {
    if (const auto strongDelegate = delegate();
        strongDelegate && !strongDelegate->textViewShouldChangeText(*this, range, replacement))
        return false;
    // Uses the text as it stands after the delegate was asked. A range that can't be replaced
    // changes nothing and returns false.
    auto edited = replacing(text_, range, replacement);
    if (!edited) return false;
    attributedText_.reset();
    text_ = std::move(*edited);
    // The caret follows the replacement: two UTF-16 units inserted at 3 leave it at 5.
    selection_ = NSRange{range.location + utf16Length(replacement), 0};
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
    return true;
}

void UITextView::didBecomeFirstResponder() {
    // The caret stands at the end before the delegate hears of it, so the delegate can still move
    // it.
    selection_ = NSRange{utf16Length(text_), 0};
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidBeginEditing(*this);
}

void UITextView::didResignFirstResponder() {
    selection_.reset();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidEndEditing(*this);
}

// These empty overrides keep the inherited touch handling from running; only the end of a touch
// has an effect.
void UITextView::touchesBegan(const UITouches&) {}
void UITextView::touchesMoved(const UITouches&) {}
void UITextView::touchesCancelled(const UITouches&) {}

void UITextView::touchesEnded(const UITouches&) {
    // A view that isn't editable ignores the touch and doesn't become first responder.
    if (editable_) becomeFirstResponder();
}

std::size_t UITextView::documentLength() const { return utf16Length(text_); }

std::optional<std::string> UITextView::text(NSRange range) const { return substring(text_, range); }

void UITextView::replace(NSRange range, const std::string& text) {
    // The delegate isn't asked here, only told afterwards, so this change can't be refused.
    auto edited = replacing(text_, range, text);
    if (!edited) return;
    attributedText_.reset();
    text_ = std::move(*edited);
    selection_ = NSRange{range.location + utf16Length(text), 0};
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
}

void UITextView::setSelectedTextRange(std::optional<NSRange> range) {
    setNeedsDisplay();
    // An invalid range leaves the current selection alone, while an empty optional removes it.
    if (range && !substring(text_, *range)) return;
    selection_ = range;
}

}  // namespace uikit
