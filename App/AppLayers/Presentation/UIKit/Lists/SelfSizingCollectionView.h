#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/lists/UICollectionView.h"

// A collection as tall as its layout's content plus its vertical insets and `heightOffset`; it never scrolls.
class SelfSizingCollectionView : public uikit::UICollectionView {
public:
    static std::shared_ptr<SelfSizingCollectionView> create(uikit::CGRect frame,
                                                            std::shared_ptr<uikit::UICollectionViewLayout> layout);

    const std::optional<uikit::CGFloat>& heightOffset() const { return heightOffset_; }
    void setHeightOffset(std::optional<uikit::CGFloat> offset) { heightOffset_ = offset; }

    void setContentSize(uikit::CGSize size) override;
    void reloadData() override;
    // Asks the layout directly, without a layout pass.
    uikit::CGSize intrinsicContentSize() const override;

protected:
    SelfSizingCollectionView(uikit::CGRect frame, std::shared_ptr<uikit::UICollectionViewLayout> layout)
        : UICollectionView(frame, std::move(layout)) {}

private:
    std::optional<uikit::CGFloat> heightOffset_;
};
