/*
 * Keeps the current page within the page count and moves it one step per tap, back in the left
 * half and forward in the right.
 */
#include "platform/uikit/UIPageControl.h"

#include <algorithm>

namespace uikit {

void UIPageControl::setNumberOfPages(int pages) {
    setNeedsDisplay();
    numberOfPages_ = std::max(0, pages);
    // Fits the old page to the new count: page 4 becomes 2 when three pages remain.
    setCurrentPage(currentPage_);
}

void UIPageControl::setCurrentPage(int page) {
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::didTapInside(CGPoint location) {
    const int previous = currentPage_;
    setCurrentPage(location.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // A tap at either end changes nothing and so reports nothing.
    if (currentPage_ != previous) sendActions(Event::valueChanged);
}

}  // namespace uikit
