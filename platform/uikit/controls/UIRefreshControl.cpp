/*
 * Keeps the refreshing flag and the spinner's turning in step, and draws either the turning
 * spinner or the progress of a pull. A pull starts it through pullTriggered, which also tells the
 * actions; beginRefreshing alone does not.
 */
#include "platform/uikit/controls/UIRefreshControl.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/lists/UIScrollView.h"

namespace uikit {

void UIRefreshControl::beginRefreshing() {
    if (refreshing_) return;
    refreshing_ = true;
    setNeedsDisplay();
    turns_.spin(true);
}

void UIRefreshControl::endRefreshing() {
    if (!refreshing_) return;
    refreshing_ = false;
    setNeedsDisplay();
    turns_.spin(false);
}

void UIRefreshControl::didMoveToWindow() { turns_.spin(refreshing_); }

void UIRefreshControl::pullTriggered() {
    // Further pulls during a refresh stop here, so one refresh sends one valueChanged.
    if (refreshing_ || !isEnabled()) return;
    // Starts before sending, so an action that calls endRefreshing at once finds a refresh to end.
    beginRefreshing();
    sendActions(Event::valueChanged);
}

void UIRefreshControl::draw(CGContext& context, CGRect /*rect*/) const {
    int shown = 8, phase = 0;
    if (refreshing_) {
        turns_.spin(true);
        phase = turns_.phase();
    } else {
        const auto scrollView = std::dynamic_pointer_cast<UIScrollView>(superview());
        const CGFloat pull = scrollView ? scrollView->minimumContentOffset().y - scrollView->contentOffset().y : 0;
        // Rounded down to whole spokes: a pull of 45 points gives 45 / 80 * 8 = 4.5, so 4 show.
        // Outside a scroll view the pull is 0 and none do.
        shown = int(std::floor(std::clamp(pull / triggerDistance, 0.0, 1.0) * 8));
    }
    // Every view inherits the system blue when nothing set a tint; the spinner is grey then, as on the phone.
    const UIColor tint = tintColor() == UIColor::systemBlue() ? UIColor::systemGray() : tintColor();
    UIActivityIndicatorView::drawSpokes(context, {bounds().midX(), bounds().midY()}, 20, tint, shown, phase);
}

}  // namespace uikit
