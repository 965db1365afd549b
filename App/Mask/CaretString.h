#pragma once

#include <cstddef>
#include <string>

// A text with the caret in it, and the kind of edit that produced it.
struct CaretString {
    // Whether the edit inserted (and may fill in the literals that follow) or deleted (and may skip the
    // literals before the caret).
    class CaretGravity {
    public:
        static CaretGravity forward(bool autocomplete) { return CaretGravity(Direction::forward, autocomplete); }
        static CaretGravity backward(bool autoskip) { return CaretGravity(Direction::backward, autoskip); }

        bool isForward() const { return direction_ == Direction::forward; }
        bool isBackward() const { return direction_ == Direction::backward; }
        bool autocomplete() const { return isForward() && flag_; }
        bool autoskip() const { return isBackward() && flag_; }

        std::string description() const;
        bool operator==(const CaretGravity&) const = default;

    private:
        enum class Direction { forward, backward };
        CaretGravity(Direction direction, bool flag) : direction_(direction), flag_(flag) {}

        Direction direction_;
        bool flag_;
    };

    std::string string;
    // Characters before the caret, from 0 to the number of characters of `string`.
    std::size_t caretPosition = 0;
    CaretGravity caretGravity = CaretGravity::forward(false);

    // The characters in reverse order, the caret at the mirrored place, the same gravity.
    CaretString reversed() const;

    std::string description() const;
    bool operator==(const CaretString&) const = default;
};
