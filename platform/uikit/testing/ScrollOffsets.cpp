/*
 * Walks the window's view tree, parents before their subviews, and describes each resting scroll
 * view whose offset lies outside its range. A running animation or a hidden window ends the search
 * before it starts, with an empty result. A hidden view is skipped together with everything inside
 * it.
 */
#include "platform/uikit/testing/ScrollOffsets.h"

#include <memory>

#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/ViewTypeName.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit {
namespace {

// Layout rounds edges to whole pixels: less than this apart is the same place.
constexpr CGFloat tolerance = 0.01;

// For a range of 0 to 100, 100.005 counts as inside and 100.02 as outside.
bool outside(CGFloat value, CGFloat least, CGFloat most) { return value < least - tolerance || value > most + tolerance; }

void visit(UIView& view, UIWindow& window, std::vector<std::string>& found) {
    if (view.isHidden()) return;
    // A scroll view in motion is passed over, but its subviews are still visited, so a resting
    // list nested in it is checked.
    if (auto* scrollView = dynamic_cast<UIScrollView*>(&view);
        scrollView && !scrollView->isDragging() && !scrollView->isDecelerating() && !scrollView->isZooming()) {
        const CGPoint offset = scrollView->contentOffset();
        const CGPoint least = scrollView->minimumContentOffset(), most = scrollView->maximumContentOffset();
        if (outside(offset.x, least.x, most.x) || outside(offset.y, least.y, most.y))
            found.push_back(typeName(*scrollView) + " at " + toString(scrollView->convert(scrollView->bounds(), &window)) +
                            " (window points) rests at offset " + toString(offset) + ", outside its range " +
                            toString(least) + " to " + toString(most));
    }
    for (const auto& subview : view.subviews()) visit(*subview, window, found);
}

}  // namespace

std::vector<std::string> scrollViewsOutOfRange(UIWindow& window) {
    std::vector<std::string> found;
    if (!UIView::runningAnimations().empty() || window.isHidden()) return found;
    visit(window, window, found);
    return found;
}

}  // namespace uikit
