/*
 * Keeps a cell's content view attached, filling the cell and deciding its fitting size.
 */
#include "platform/uikit/lists/UICollectionViewCell.h"

namespace uikit {

UICollectionViewCell::UICollectionViewCell(CGRect frame)
    : UICollectionReusableView(frame), contentView_(UIView::create(bounds())) {}

const std::shared_ptr<UIView>& UICollectionViewCell::contentView() {
    // Attaching waits until a shared pointer owns the cell, which is not so in the constructor;
    // index 0 puts the content behind other subviews.
    if (!contentView_->superview() && !weak_from_this().expired()) insertSubview(contentView_, 0);
    return contentView_;
}

void UICollectionViewCell::layoutSubviews() { contentView()->setFrame(bounds()); }

CGSize UICollectionViewCell::systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal,
                                                     UILayoutPriority vertical) {
    return contentView()->systemLayoutSizeFitting(target, horizontal, vertical);
}

}  // namespace uikit
