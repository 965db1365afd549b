/*
 * Mirrors a caret string for walking it from the end, and renders caret strings and their gravity
 * as text. Positions count characters, not bytes, so the mirroring goes through the character
 * helpers.
 */
#include "App/Mask/CaretString.h"

#include <algorithm>

#include "App/Mask/Characters.h"

std::string CaretString::CaretGravity::description() const {
    const char* flag = flag_ ? "true" : "false";
    return isForward() ? std::string("forward(autocomplete: ") + flag + ")"
                       : std::string("backward(autoskip: ") + flag + ")";
}

CaretString CaretString::reversed() const {
    const std::size_t count = characterCount(string);
    // "abc" with the caret at 1 becomes "cba" with the caret at 2. The min keeps the unsigned
    // subtraction from wrapping when the caret lies past the end.
    return CaretString{.string = reversedCharacters(string),
                       .caretPosition = count - std::min(caretPosition, count),
                       .caretGravity = caretGravity};
}

std::string CaretString::description() const {
    return "STRING: " + string + "\nCARET POSITION: " + std::to_string(caretPosition) +
           "\nCARET GRAVITY: " + caretGravity.description();
}
