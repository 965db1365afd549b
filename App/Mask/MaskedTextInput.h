#pragma once

#include <cstddef>
#include <optional>
#include <string>

// A range of a text control's text in UTF-16 code units, the units in which the platform reports edits.
struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
};

// What the masked text input listener needs of an editable text control; the toolkit's text field and text
// view implement it. The control counts in UTF-16 code units; caretPosition() translates to characters.
class MaskedTextInput {
public:
    virtual ~MaskedTextInput() = default;

    // The whole text, "" when there is none.
    virtual std::string fullText() const = 0;
    virtual void setFullText(std::string text) = 0;
    // Where the selected range starts; nothing when there is no selection.
    virtual std::optional<std::size_t> selectionStartUtf16() const = 0;
    virtual void selectEmptyRangeUtf16(std::size_t offset) = 0;
    virtual bool isFirstResponder() const = 0;
    // A text view reports deleting from an empty text as an empty edit at 0.
    virtual bool isTextView() const = 0;

    // In characters: where the selection starts (0 without one) while first responder, otherwise the end
    // of the text.
    std::size_t caretPosition() const;
    // Does nothing unless first responder, or when the offset lies beyond the text.
    void setCaretPosition(std::size_t characterOffset);
};
