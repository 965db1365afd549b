/*
 * Drives lists and the back gesture through their own scrolling and gesture calls, using a
 * hit-tested touch only for the final tap on a cell. Selecting lays out the list, scrolls without
 * animation, lays out again so that the cell at the new offset exists, and then taps it. Scrolling
 * and pulling to refresh share one stepped drag.
 */
#include "platform/uikit/testing/TestDriver.h"

#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/lists/UITableView.h"

namespace uikit {
namespace {

constexpr int dragSteps = 5;

void drag(UIScrollView& scrollView, CGPoint target) {
    scrollView.beginDragging();
    // Read once the drag has begun, so the path starts from the offset the content has while held.
    const CGPoint start = scrollView.contentOffset();
    for (int i = 1; i <= dragSteps; ++i) {
        const CGFloat part = CGFloat(i) / dragSteps;
        // From 0 to 100 the content passes 20, 40, 60, 80 and 100.
        scrollView.dragTo({start.x + (target.x - start.x) * part, start.y + (target.y - start.y) * part});
    }
    scrollView.endDragging();
}

}  // namespace

void TestDriver::select(const std::shared_ptr<UITableView>& tableView, IndexPath indexPath) {
    const Step oneStep(*this);
    tableView->layoutIfNeeded();
    tableView->scrollToRow(indexPath, UITableView::ScrollPosition::none, false);
    tableView->layoutIfNeeded();
    // Without a cell at this path nothing is tapped and no failure is raised.
    if (const auto cell = tableView->cellForRow(indexPath)) tap(cell);
}

void TestDriver::select(const std::shared_ptr<UICollectionView>& collectionView, IndexPath indexPath) {
    const Step oneStep(*this);
    collectionView->layoutIfNeeded();
    // The layout knows an item's frame even while no cell shows it, which is what makes scrolling
    // to it possible.
    if (const auto attributes = collectionView->collectionViewLayout()->layoutAttributesForItem(indexPath))
        collectionView->scrollRectToVisible(attributes->frame, false);
    collectionView->layoutIfNeeded();
    if (const auto cell = collectionView->cellForItem(indexPath)) tap(cell);
}

void TestDriver::scroll(const std::shared_ptr<UIScrollView>& scrollView, CGPoint offset) {
    const Step oneStep(*this);
    drag(*scrollView, offset);
}

void TestDriver::pullToRefresh(const std::shared_ptr<UIScrollView>& scrollView) {
    const Step oneStep(*this);
    const CGPoint top = scrollView->minimumContentOffset();
    // Goes 20 points further than the trigger distance, so the threshold is clearly passed; the
    // horizontal offset stays as it was.
    drag(*scrollView, {scrollView->contentOffset().x, top.y - UIRefreshControl::triggerDistance - 20});
}

bool TestDriver::popWithBackGesture(UINavigationController& navigationController) {
    const Step oneStep(*this);
    const auto& gesture = navigationController.interactivePopGestureRecognizer();
    // Firing moves the recogniser directly, so all the conditions that could refuse the swipe are
    // tested beforehand.
    if (UIApplication::shared().isIgnoringInteractionEvents()) return false;
    if (!gesture->isEnabled() || navigationController.viewControllers().size() <= 1) return false;
    if (const auto delegate = gesture->delegate(); delegate && !delegate->gestureRecognizerShouldBegin(*gesture))
        return false;
    const auto before = navigationController.viewControllers().size();
    fire(*gesture, UIGestureRecognizer::State::began);
    fire(*gesture, UIGestureRecognizer::State::ended);
    // A shorter stack is the sign of a pop: from 3 controllers to 2 answers true, still 3 answers
    // false.
    return navigationController.viewControllers().size() < before;
}

}  // namespace uikit
