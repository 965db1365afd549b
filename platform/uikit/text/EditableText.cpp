/*
 * Keeps text, attributed text and selection in step: each change of the text drops the attributed
 * copy, and the caret is set again in UTF-16 units.
 */
#include "platform/uikit/text/EditableText.h"

namespace uikit {

void EditableText::set(std::optional<std::string> text) {
    attributed_.reset();
    text_ = std::move(text).value_or("");
    if (selection_) selection_ = NSRange{length(), 0};
}

void EditableText::setAttributed(std::optional<NSAttributedString> text) {
    set(text ? std::optional(text->string()) : std::nullopt);
    // Must follow `set`, which clears `attributed_`.
    attributed_ = std::move(text);
}

NSRange EditableText::insertionRange() const { return selection_.value_or(NSRange{length(), 0}); }

std::optional<NSRange> EditableText::deletionRange() const {
    const NSRange selection = insertionRange();
    if (selection.length > 0) return selection;
    return characterRangeBefore(text_, selection.location);
}

// The edited text is built aside, so a bad range leaves everything untouched. A caret is set even
// if there was no selection before.
bool EditableText::replace(NSRange range, std::string_view replacement) {
    auto edited = replacing(text_, range, replacement);
    if (!edited) return false;
    attributed_.reset();
    text_ = std::move(*edited);
    selection_ = NSRange{range.location + utf16Length(replacement), 0};
    return true;
}

void EditableText::select(std::optional<NSRange> range) {
    if (range && !text(*range)) return;
    selection_ = range;
}

}  // namespace uikit
