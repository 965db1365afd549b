/*
 * Forwards a text field's delegate calls to a mask listener, handing it an adapter that reads and
 * writes the field's text and cursor. The adapter holds the field weakly: once it is gone, reads
 * give empty text, no selection and no focus, and writes do nothing.
 */
#include "App/AppLayers/Presentation/UIKit/TextInput/MaskedTextFieldDelegate.h"

std::string TextFieldMaskedInput::fullText() const {
    const auto field = field_.lock();
    return field ? field->text() : std::string();
}

void TextFieldMaskedInput::setFullText(std::string text) {
    if (const auto field = field_.lock()) field->setText(std::move(text));
}

std::optional<std::size_t> TextFieldMaskedInput::selectionStartUtf16() const {
    const auto field = field_.lock();
    if (!field) return std::nullopt;
    const auto selection = field->selectedTextRange();
    if (!selection) return std::nullopt;
    // Only the start is returned: a selection of 2 units from 3 gives 3, the same as a cursor
    // there.
    return selection->location;
}

void TextFieldMaskedInput::selectEmptyRangeUtf16(std::size_t offset) {
    // A range of length 0 is a cursor, placed before the unit at `offset`.
    if (const auto field = field_.lock()) field->setSelectedTextRange(uikit::NSRange{offset, 0});
}

bool TextFieldMaskedInput::isFirstResponder() const {
    const auto field = field_.lock();
    return field && field->isFirstResponder();
}

void MaskedTextFieldDelegate::textFieldDidBeginEditing(uikit::UITextField&) { listener_->didBeginEditing(*input_); }

void MaskedTextFieldDelegate::textFieldDidEndEditing(uikit::UITextField&) { listener_->didEndEditing(); }

bool MaskedTextFieldDelegate::textFieldShouldChangeCharacters(uikit::UITextField&, uikit::NSRange range,
                                                              const std::string& replacement) {
    // When set, `wholeText` sees the replacement first. If it returns a text, that goes to the
    // listener as the entire content and `range` is ignored; false then keeps the field from
    // inserting the replacement as well. Otherwise the listener handles the edit as usual.
    if (wholeText) {
        if (const auto text = wholeText(replacement)) {
            listener_->setText(*text, *input_);
            return false;
        }
    }
    return listener_->shouldChangeText(input_, TextRange{range.location, range.length}, replacement);
}

bool MaskedTextFieldDelegate::textFieldShouldReturn(uikit::UITextField&) { return listener_->shouldReturn(); }

bool MaskedTextFieldDelegate::textFieldShouldClear(uikit::UITextField&) { return listener_->shouldClear(*input_); }
