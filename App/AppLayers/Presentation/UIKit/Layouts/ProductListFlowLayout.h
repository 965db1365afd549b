#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/lists/UICollectionViewLayout.h"

// Where the product grids get their tile heights: each tile's height at the column width.
class ProductListFlowLayoutDelegate {
public:
    virtual ~ProductListFlowLayoutDelegate() = default;
    virtual uikit::CGFloat heightForItem(uikit::IndexPath indexPath, uikit::CGFloat width) = 0;
};

// Product tiles of section 0 in equal columns. A row starts below the lowest tile placed so far plus the row
// gap; the content inset of the collection view is the outer margin.
class ProductListFlowLayout : public uikit::UICollectionViewLayout {
public:
    static std::shared_ptr<ProductListFlowLayout> create() {
        return std::shared_ptr<ProductListFlowLayout>(new ProductListFlowLayout());
    }

    std::shared_ptr<ProductListFlowLayoutDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<ProductListFlowLayoutDelegate>& delegate) { delegate_ = delegate; }

    // At least 1.
    int numberOfColumns = 2;
    uikit::CGFloat columnPadding = 10;
    uikit::CGFloat rowPadding = 10;

    // The collection view's width less its content inset; 0 without a collection view.
    uikit::CGFloat contentWidth() const;
    uikit::CGFloat contentHeight() const { return contentHeight_; }

    void prepare() override;
    uikit::CGSize collectionViewContentSize() const override { return {contentWidth(), contentHeight_}; }
    uikit::LayoutAttributesList layoutAttributesForElements(uikit::CGRect rect) const override;
    // By item number only: every tile is in section 0.
    std::shared_ptr<uikit::UICollectionViewLayoutAttributes> layoutAttributesForItem(
        uikit::IndexPath indexPath) const override;

protected:
    ProductListFlowLayout() = default;

private:
    static constexpr uikit::CGFloat defaultItemHeight = 180;

    std::weak_ptr<ProductListFlowLayoutDelegate> delegate_;
    uikit::LayoutAttributesList cache_;
    uikit::CGFloat contentHeight_ = 0;
};
