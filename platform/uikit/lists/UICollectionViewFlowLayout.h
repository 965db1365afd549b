#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/lists/UICollectionView.h"

namespace uikit {

class UICollectionViewFlowLayout;

// What a flow layout asks its collection view's delegate per item or section; none keeps the layout's own
// setting.
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    virtual std::optional<CGSize> sizeForItem(UICollectionView& /*collectionView*/, UICollectionViewLayout& /*layout*/,
                                              IndexPath /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::optional<UIEdgeInsets> insetForSection(UICollectionView& /*collectionView*/,
                                                        UICollectionViewLayout& /*layout*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> minimumLineSpacingForSection(UICollectionView& /*collectionView*/,
                                                                UICollectionViewLayout& /*layout*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGFloat> minimumInteritemSpacingForSection(UICollectionView& /*collectionView*/,
                                                                     UICollectionViewLayout& /*layout*/,
                                                                     int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForHeader(UICollectionView& /*collectionView*/,
                                                         UICollectionViewLayout& /*layout*/, int /*section*/) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForFooter(UICollectionView& /*collectionView*/,
                                                         UICollectionViewLayout& /*layout*/, int /*section*/) {
        return std::nullopt;
    }
};

// The line-breaking layout. Along the scroll direction each section is its header, its top inset, lines of
// items, its bottom inset and its footer. A line takes items while they fit across the content width (height,
// scrolling horizontally) less the section insets, at least the inter-item spacing apart; lines are at least
// the line spacing apart. Every line but the last spreads its items to both edges, a line of one item centres
// it, and items sit centred across their line. With an estimated item size, cells size themselves to their
// content, never wider (higher) than a line. Subclasses adjust what the attribute queries answer.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
public:
    static std::shared_ptr<UICollectionViewFlowLayout> create() {
        return std::shared_ptr<UICollectionViewFlowLayout>(new UICollectionViewFlowLayout());
    }

    enum class ScrollDirection { vertical, horizontal };
    // An estimatedItemSize that asks the cells to size themselves.
    static constexpr CGSize automaticSize{-1, -1};

    ScrollDirection scrollDirection = ScrollDirection::vertical;
    CGSize itemSize{50, 50};
    // Not zero: cells size themselves.
    CGSize estimatedItemSize{0, 0};
    CGFloat minimumLineSpacing = 10;
    CGFloat minimumInteritemSpacing = 10;
    UIEdgeInsets sectionInset;
    // Across the scroll direction a header or footer spans the content; along it, this size's height
    // (width, scrolling horizontally) is its extent. Zero means none.
    CGSize headerReferenceSize{0, 0};
    CGSize footerReferenceSize{0, 0};

    void prepare() override;
    CGSize collectionViewContentSize() const override;
    // Copies, in section order: header, items, footer.
    LayoutAttributesList layoutAttributesForElements(CGRect rect) const override;
    std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath indexPath) const override;
    std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForSupplementaryView(
        const std::string& kind, IndexPath indexPath) const override;

protected:
    UICollectionViewFlowLayout() = default;

private:
    struct Section {
        std::shared_ptr<UICollectionViewLayoutAttributes> header;
        std::vector<std::shared_ptr<UICollectionViewLayoutAttributes>> items;
        std::shared_ptr<UICollectionViewLayoutAttributes> footer;
        CGRect frame;
    };
    CGSize sizeOfItem(UICollectionView& view, UICollectionViewDelegateFlowLayout* delegate, IndexPath indexPath,
                      CGSize line) const;

    std::vector<Section> sections_;
    CGSize contentSize_;
};

}  // namespace uikit
