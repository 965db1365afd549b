/*
 * Gives the cell one content view and fits it to the cell's bounds at each layout pass.
 */
#include "platform/uikit/UICollectionViewCell.h"

namespace uikit {

UICollectionViewCell::UICollectionViewCell(CGRect frame)
    : UICollectionReusableView(frame), contentView_(std::make_shared<UIView>(bounds())) {
    addSubview(contentView_);
}

void UICollectionViewCell::layoutSubviews() { contentView_->setFrame(bounds()); }

}  // namespace uikit
