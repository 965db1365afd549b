#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/lists/IndexPath.h"

namespace uikit {

class UICollectionView;

// Where one element of a collection goes.
class UICollectionViewLayoutAttributes {
public:
    enum class Category { cell, supplementaryView, decorationView };

    static std::shared_ptr<UICollectionViewLayoutAttributes> forCell(IndexPath indexPath);
    static std::shared_ptr<UICollectionViewLayoutAttributes> forSupplementaryView(const std::string& kind, IndexPath indexPath);
    virtual ~UICollectionViewLayoutAttributes() = default;
    virtual std::shared_ptr<UICollectionViewLayoutAttributes> copy() const;

    CGRect frame;
    IndexPath indexPath;
    Category representedElementCategory = Category::cell;
    std::optional<std::string> representedElementKind;
    CGFloat alpha = 1;
    int zIndex = 0;
    bool isHidden = false;
};

using LayoutAttributesList = std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>>;

// The base of the layouts that place the elements of a collection view. The view calls prepare after every
// reload, batch update and width change, then asks for the content size and the elements in its bounds.
class UICollectionViewLayout {
public:
    static std::shared_ptr<UICollectionViewLayout> create() {
        return std::shared_ptr<UICollectionViewLayout>(new UICollectionViewLayout());
    }
    virtual ~UICollectionViewLayout() = default;
    UICollectionViewLayout(const UICollectionViewLayout&) = delete;
    UICollectionViewLayout& operator=(const UICollectionViewLayout&) = delete;

    // The collection view this layout is installed in; none when it is in none.
    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }

    virtual void prepare() {}
    virtual CGSize collectionViewContentSize() const { return {}; }
    virtual LayoutAttributesList layoutAttributesForElements(CGRect /*rect*/) const { return {}; }
    virtual std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath /*indexPath*/) const {
        return nullptr;
    }
    virtual std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& /*kind*/, IndexPath /*indexPath*/) const {
        return nullptr;
    }
    // Makes the collection view prepare this layout again at its next layout pass.
    void invalidateLayout();

protected:
    UICollectionViewLayout() = default;

private:
    friend class UICollectionView;
    std::weak_ptr<UICollectionView> collectionView_;
};

}  // namespace uikit
