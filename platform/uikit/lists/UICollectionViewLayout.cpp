/*
 * Builds the attribute objects that layouts hand out: forCell sets the path on a default object,
 * and forSupplementaryView starts from that and changes the category and kind. Invalidating a
 * layout is passed on to the view it is installed in.
 */
#include "platform/uikit/lists/UICollectionViewLayout.h"

#include "platform/uikit/lists/UICollectionView.h"

namespace uikit {

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::forCell(IndexPath indexPath) {
    auto attributes = std::make_shared<UICollectionViewLayoutAttributes>();
    attributes->indexPath = indexPath;
    return attributes;
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::forSupplementaryView(
    const std::string& kind, IndexPath indexPath) {
    auto attributes = forCell(indexPath);
    attributes->representedElementCategory = Category::supplementaryView;
    attributes->representedElementKind = kind;
    return attributes;
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewLayoutAttributes::copy() const {
    // Copies this class's fields; a subclass with fields of its own has to override this or its
    // copies lose them.
    return std::make_shared<UICollectionViewLayoutAttributes>(*this);
}

void UICollectionViewLayout::invalidateLayout() {
    if (const auto view = collectionView()) view->invalidateLayout();
}

}  // namespace uikit
