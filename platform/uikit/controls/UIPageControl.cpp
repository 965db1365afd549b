/*
 * Draws the dots and keeps the current page within the page count. A page set by code only
 * redraws; a tap goes through the same setter and then sends valueChanged.
 */
#include "platform/uikit/controls/UIPageControl.h"

#include <algorithm>

#include "platform/uikit/views/CGContext.h"

namespace uikit {
namespace {

constexpr CGFloat dot = 7, pitch = 16, rowHeight = 26;

}  // namespace

void UIPageControl::setNumberOfPages(int pages) {
    setNeedsDisplay();
    numberOfPages_ = std::max(0, pages);
    // Clamps the current page again: on page 4, a cut to 3 pages moves it to 2.
    setCurrentPage(currentPage_);
    invalidateIntrinsicContentSize();
}

CGSize UIPageControl::intrinsicContentSize() const { return {pitch * CGFloat(numberOfPages_), rowHeight}; }

void UIPageControl::setCurrentPage(int page) {
    // The inner max keeps the upper bound at 0 when there are no pages, since clamp needs a range
    // that is not reversed.
    currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1));
    setNeedsDisplay();
}

void UIPageControl::didTapInside(CGPoint location) {
    const int previous = currentPage_;
    setCurrentPage(location.x < bounds().midX() ? currentPage_ - 1 : currentPage_ + 1);
    // A tap past either end is clamped back to the same page and sends nothing.
    if (currentPage_ != previous) sendActions(Event::valueChanged);
}

void UIPageControl::draw(CGContext& context, CGRect /*rect*/) const {
    if (numberOfPages_ == 0 || (hidesForSinglePage_ && numberOfPages_ == 1)) return;
    // From the first dot's left edge to the last one's right: three pages give 7 + 2 * 16 = 39.
    const CGFloat width = dot + pitch * (numberOfPages_ - 1);
    const CGFloat left = bounds().midX() - width / 2, top = bounds().midY() - dot / 2;
    for (int page = 0; page < numberOfPages_; ++page) {
        const UIColor color = page == currentPage_ ? currentPageTint_.value_or(UIColor::white())
                                                   : pageTint_.value_or(UIColor::white(1, 0.3));
        context.fillPath(UIBezierPath::ovalIn({left + pitch * page, top, dot, dot}), color);
    }
}

}  // namespace uikit
