/*
 * Reports the layout's content height plus vertical insets and an optional offset as the view's
 * intrinsic height. A new content size or a reload invalidates that height, so constraints pick up
 * the change.
 */
#include "App/AppLayers/Presentation/UIKit/Lists/SelfSizingCollectionView.h"

std::shared_ptr<SelfSizingCollectionView> SelfSizingCollectionView::create(
    uikit::CGRect frame, std::shared_ptr<uikit::UICollectionViewLayout> layout) {
    auto view = std::shared_ptr<SelfSizingCollectionView>(new SelfSizingCollectionView(frame, std::move(layout)));
    view->setScrollEnabled(false);
    return view;
}

void SelfSizingCollectionView::setContentSize(uikit::CGSize size) {
    UICollectionView::setContentSize(size);
    invalidateIntrinsicContentSize();
}

void SelfSizingCollectionView::reloadData() {
    UICollectionView::reloadData();
    invalidateIntrinsicContentSize();
}

uikit::CGSize SelfSizingCollectionView::intrinsicContentSize() const {
    const auto size = collectionViewLayout()->collectionViewContentSize();
    const auto inset = contentInset();
    // Content of 200 with insets 10 and 6 and an offset of 4 gives 220.
    return {size.width, size.height + inset.top + inset.bottom + heightOffset_.value_or(0)};
}
