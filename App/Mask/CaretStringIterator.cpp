/*
 * Walks a caret string character by character over boundaries computed once in the constructor.
 * The current index counts characters, like the caret position, so the two can be compared
 * directly.
 */
#include "App/Mask/CaretStringIterator.h"

#include <algorithm>

#include "App/Mask/Characters.h"

// boundaries_ is built from the member, not from the moved-from parameter, so caretString_ must
// stay declared before it. The list holds at least the offset 0, so size() - 1 cannot wrap.
CaretStringIterator::CaretStringIterator(CaretString caretString)
    : caretString_(std::move(caretString)), boundaries_(characterBoundaries(caretString_.string)) {
    // A caret past the end of the text stands at its end.
    caretString_.caretPosition = std::min(caretString_.caretPosition, boundaries_.size() - 1);
}

// The directions differ only at the caret itself: with the caret at 2 and the index at 2, a
// forward edit pushes the caret and a backward one leaves it.
bool CaretStringIterator::insertionAffectsCaret() const {
    return caretString_.caretGravity.isBackward() ? currentIndex_ < caretString_.caretPosition
                                                  : currentIndex_ <= caretString_.caretPosition;
}

std::optional<std::string_view> CaretStringIterator::next() {
    if (currentIndex_ + 1 >= boundaries_.size()) return std::nullopt;
    const std::size_t start = boundaries_[currentIndex_];
    ++currentIndex_;
    return std::string_view(caretString_.string).substr(start, boundaries_[currentIndex_] - start);
}

bool RTLCaretStringIterator::insertionAffectsCaret() const {
    return currentIndex() <= caretString().caretPosition;
}
