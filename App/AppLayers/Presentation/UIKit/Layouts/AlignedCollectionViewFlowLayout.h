#pragma once

#include <memory>
#include <optional>

#include "platform/uikit/lists/UICollectionViewFlowLayout.h"

enum class HorizontalAlignment { left, right, leading, trailing, justified };
enum class VerticalAlignment { top, center, bottom, justified };

// The flow layout's line breaking, with the cells of each line moved to one edge (or kept where the flow layout
// puts them: justified) and set to the top, centre, bottom or full height of their line. The visible-elements
// result also caps each cell's width at `maxCellWidth`. Nothing is cached: each request aligns afresh.
class AlignedCollectionViewFlowLayout : public uikit::UICollectionViewFlowLayout {
public:
    static std::shared_ptr<AlignedCollectionViewFlowLayout> create(HorizontalAlignment horizontalAlignment,
                                                                   VerticalAlignment verticalAlignment) {
        return std::shared_ptr<AlignedCollectionViewFlowLayout>(
            new AlignedCollectionViewFlowLayout(horizontalAlignment, verticalAlignment));
    }

    HorizontalAlignment horizontalAlignment;
    VerticalAlignment verticalAlignment;
    std::optional<uikit::CGFloat> maxCellWidth;

    std::shared_ptr<uikit::UICollectionViewLayoutAttributes> layoutAttributesForItem(
        uikit::IndexPath indexPath) const override;
    uikit::LayoutAttributesList layoutAttributesForElements(uikit::CGRect rect) const override;

    bool isSameLine(const uikit::UICollectionViewLayoutAttributes& attributes,
                    const uikit::UICollectionViewLayoutAttributes& other) const;
    // The flow layout's attributes of every element in the line of `attributes`.
    uikit::LayoutAttributesList layoutAttributesForItemsInLine(
        const std::shared_ptr<uikit::UICollectionViewLayoutAttributes>& attributes) const;

protected:
    AlignedCollectionViewFlowLayout(HorizontalAlignment horizontal, VerticalAlignment vertical)
        : horizontalAlignment(horizontal), verticalAlignment(vertical) {}

private:
    enum class EffectiveHorizontalAlignment { left, right, justified };
    // Where the cells of a line sit vertically: at a y as their top, centre or bottom, or at a y with a height.
    struct AlignmentAxis {
        VerticalAlignment alignment;
        uikit::CGFloat y;
        uikit::CGFloat height = 0;
    };

    // Leading and trailing follow the app's writing direction at the moment of asking.
    EffectiveHorizontalAlignment effectiveHorizontalAlignment() const;
    std::optional<AlignmentAxis> alignmentAxis(const uikit::LayoutAttributesList& line) const;
    uikit::CGRect lineRect(const uikit::UICollectionViewLayoutAttributes& attributes) const;
    std::shared_ptr<uikit::UICollectionViewLayoutAttributes> baseAttributes(uikit::IndexPath indexPath) const;
    void alignHorizontally(uikit::UICollectionViewLayoutAttributes& attributes) const;
};
