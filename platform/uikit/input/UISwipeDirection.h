#pragma once

namespace uikit {

// Directions of a stroke; a swipe recogniser may allow several at once.
enum class UISwipeDirection : unsigned { right = 1, left = 2, up = 4, down = 8 };

inline UISwipeDirection operator|(UISwipeDirection a, UISwipeDirection b) {
    return UISwipeDirection(unsigned(a) | unsigned(b));
}
inline bool contains(UISwipeDirection set, UISwipeDirection direction) {
    return (unsigned(set) & unsigned(direction)) != 0;
}

}  // namespace uikit
