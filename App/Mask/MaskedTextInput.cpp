/*
 * Translates the caret between the control's UTF-16 offsets and character counts, going through a
 * byte index into the UTF-8 text. A caret read and a caret write each fetch the text afresh.
 */
#include "App/Mask/MaskedTextInput.h"

#include "App/Mask/Characters.h"

std::size_t MaskedTextInput::caretPosition() const {
    const std::string text = fullText();
    if (!isFirstResponder()) return characterCount(text);
    const std::optional<std::size_t> start = selectionStartUtf16();
    if (!start) return 0;
    return characterOffset(text, byteIndexAtUtf16Offset(text, *start));
}

void MaskedTextInput::setCaretPosition(std::size_t characterOffset) {
    if (!isFirstResponder()) return;
    const std::string text = fullText();
    if (characterOffset > characterCount(text)) return;
    selectEmptyRangeUtf16(utf16Offset(text, byteIndex(text, characterOffset)));
}
