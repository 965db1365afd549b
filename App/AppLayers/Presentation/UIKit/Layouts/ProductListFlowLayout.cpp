/*
 * Computes the whole grid in one pass and answers later queries from the stored frames. `prepare`
 * fills the cache in item order and tracks the lowest edge, which gives both the next row's top
 * and the content height. The lookups read that cache, so they reflect the column settings and
 * heights of the last `prepare`.
 */
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"

#include <algorithm>

#include "platform/uikit/lists/UICollectionView.h"

using uikit::CGFloat;
using uikit::UICollectionViewLayoutAttributes;

CGFloat ProductListFlowLayout::contentWidth() const {
    const auto view = collectionView();
    if (!view) return 0;
    const auto inset = view->contentInset();
    return view->bounds().width() - inset.left - inset.right;
}

void ProductListFlowLayout::prepare() {
    const auto view = collectionView();
    if (!view) return;
    // Emptied before each pass, so an empty section or no section at all leaves no old tiles and a
    // height of 0.
    cache_.clear();
    contentHeight_ = 0;
    const int columns = numberOfColumns;
    // The gaps lie between columns only. A content width of 350 with two columns and a gap of 10
    // gives (350 - 10) / 2 = 170, with columns at 0 and 180.
    const CGFloat columnWidth = (contentWidth() - columnPadding * CGFloat(columns - 1)) / CGFloat(columns);
    std::vector<CGFloat> xOffsets;
    for (int column = 0; column < columns; ++column)
        xOffsets.push_back(columnWidth * CGFloat(column) + columnPadding * CGFloat(column));
    if (view->numberOfSections() == 0) return;
    // Locked once for the pass, so the delegate stays alive throughout; without one, tiles get the
    // default height.
    const auto heightSource = delegate();
    int column = 0;
    CGFloat rowTop = 0;
    const int items = view->numberOfItems(0);
    for (int item = 0; item < items; ++item) {
        const uikit::IndexPath indexPath{0, item};
        const CGFloat height = heightSource ? heightSource->heightForItem(indexPath, columnWidth) : defaultItemHeight;
        auto attributes = UICollectionViewLayoutAttributes::forCell(indexPath);
        attributes->frame = {xOffsets[std::size_t(column)], rowTop, columnWidth, height};
        contentHeight_ = std::max(contentHeight_, attributes->frame.maxY());
        cache_.push_back(std::move(attributes));
        // After the last column the next row begins under the tallest tile. Heights of 180 and 220
        // in the first row, with a gap of 10, put the second at 230.
        if (column >= columns - 1) {
            column = 0;
            rowTop = contentHeight_ + rowPadding;
        } else {
            ++column;
        }
    }
}

uikit::LayoutAttributesList ProductListFlowLayout::layoutAttributesForElements(uikit::CGRect rect) const {
    uikit::LayoutAttributesList visible;
    for (const auto& attributes : cache_)
        if (attributes->frame.intersects(rect)) visible.push_back(attributes);
    return visible;
}

std::shared_ptr<UICollectionViewLayoutAttributes> ProductListFlowLayout::layoutAttributesForItem(
    uikit::IndexPath indexPath) const {
    // The cache index equals the item number, so an item outside the last prepared range gives
    // null.
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= cache_.size()) return nullptr;
    return cache_[std::size_t(indexPath.row)];
}
