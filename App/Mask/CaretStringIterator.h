#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "App/Mask/CaretString.h"

// Hands out the characters of a caret string one at a time, and tells the mask where each lies relative to
// the caret. Both questions are asked before next() hands out the character they refer to.
class CaretStringIterator {
public:
    explicit CaretStringIterator(CaretString caretString);
    virtual ~CaretStringIterator() = default;

    const CaretString& caretString() const { return caretString_; }
    // Characters handed out so far.
    std::size_t currentIndex() const { return currentIndex_; }

    // Whether a character inserted at the current index would push the caret along.
    virtual bool insertionAffectsCaret() const;
    bool beforeCaret() const { return currentIndex_ < caretString_.caretPosition; }
    // The character at the current index, valid while the iterator lives; nothing at the end of the text.
    std::optional<std::string_view> next();

private:
    CaretString caretString_;
    std::vector<std::size_t> boundaries_;
    std::size_t currentIndex_ = 0;
};

// The iterator of right-to-left masks: they walk the reversed text, where an insertion before or at the caret
// always moves it.
class RTLCaretStringIterator final : public CaretStringIterator {
public:
    using CaretStringIterator::CaretStringIterator;

    bool insertionAffectsCaret() const override;
};
