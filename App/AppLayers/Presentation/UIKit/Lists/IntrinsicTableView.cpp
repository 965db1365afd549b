#include "App/AppLayers/Presentation/UIKit/Lists/IntrinsicTableView.h"

void IntrinsicTableView::setContentSize(uikit::CGSize size) {
    UITableView::setContentSize(size);
    invalidateIntrinsicContentSize();
}

uikit::CGSize IntrinsicTableView::intrinsicContentSize() const {
    // The layout pass solves the whole tree and then lays the table's rows out, which sets the content size and
    // asks for another pass; forcing a pass from here would re-enter the one that asks.
    return {noIntrinsicMetric, contentSize().height};
}
