/*
 * Decides when a paged list has reached its end, fades lists and footers as pages load, and
 * remembers row heights. The fades capture views weakly, so an animation does not keep a closed
 * screen's views alive.
 */
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"

#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/lists/UITableView.h"

namespace pagedList {

bool isScrolledToEnd(const uikit::UIScrollView& list, uikit::CGFloat offsetY) {
    // Content shorter than the frame would otherwise count as scrolled to the end while at rest:
    // 100 − 400 + 20 − 0 is already below 0.
    if (offsetY <= 0) return false;
    return list.contentSize().height - list.frame().size.height + list.contentInset().bottom - offsetY <= 0;
}

void showStartPageActivity(uikit::UIActivityIndicatorView& indicator, uikit::UIView& list, bool isLoading) {
    indicator.setHidden(!isLoading);
    indicator.setAlpha(isLoading ? 1 : 0);
    if (isLoading) indicator.startAnimating();
    std::weak_ptr<uikit::UIView> weakList = list.sharedAs<uikit::UIView>();
    uikit::UIView::animate(0.3, [weakList, isLoading] {
        if (const auto strong = weakList.lock()) strong->setAlpha(isLoading ? 0 : 1);
    });
}

void showFooterActivity(FooterActivityView& footer, bool isLoading) {
    if (isLoading) footer.activityView()->startAnimating();
    std::weak_ptr<uikit::UIView> weakFooter = footer.sharedAs<uikit::UIView>();
    uikit::UIView::animate(0.3, [weakFooter, isLoading] {
        if (const auto strong = weakFooter.lock()) strong->setAlpha(isLoading ? 1 : 0);
    });
}

uikit::CGFloat RowHeightCache::estimate(uikit::IndexPath indexPath) const {
    // Looks up with find, since operator[] would insert a height of 0 for an unseen row.
    const auto found = heights_.find(indexPath);
    return found != heights_.end() ? found->second : uikit::UITableView::automaticDimension;
}

}  // namespace pagedList
