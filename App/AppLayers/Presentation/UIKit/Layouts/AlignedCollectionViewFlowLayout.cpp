/*
 * Takes the flow layout's frames and moves each cell within its line. A request for visible
 * elements copies what the base class finds, then asks for each cell's aligned attributes one by
 * one. Those get their x from the neighbouring cell, found by recursion up to the line's end, and
 * their y from all the elements of the line. Which cells share a line is judged from the base
 * class's frames, so the helpers call the base class directly and not the overrides here.
 */
#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/uikit/controllers/UIApplication.h"

using uikit::CGFloat;
using uikit::IndexPath;
using uikit::UICollectionViewLayoutAttributes;
using Category = UICollectionViewLayoutAttributes::Category;

// Reduces five settings to three, so that the code placing cells deals with left and right alone.
// In a right-to-left app, leading becomes right and trailing becomes left.
AlignedCollectionViewFlowLayout::EffectiveHorizontalAlignment
AlignedCollectionViewFlowLayout::effectiveHorizontalAlignment() const {
    const bool rightToLeft = uikit::UIApplication::shared().userInterfaceLayoutDirection() ==
                             uikit::UIUserInterfaceLayoutDirection::rightToLeft;
    switch (horizontalAlignment) {
        case HorizontalAlignment::left: return EffectiveHorizontalAlignment::left;
        case HorizontalAlignment::right: return EffectiveHorizontalAlignment::right;
        case HorizontalAlignment::leading:
            return rightToLeft ? EffectiveHorizontalAlignment::right : EffectiveHorizontalAlignment::left;
        case HorizontalAlignment::trailing:
            return rightToLeft ? EffectiveHorizontalAlignment::left : EffectiveHorizontalAlignment::right;
        case HorizontalAlignment::justified: break;
    }
    return EffectiveHorizontalAlignment::justified;
}

// A band as high as the cell and as wide as the space between the section insets. With a width of
// 390, insets of 20 and a cell at y 50 that is 30 high, it is {20, 50, 350, 30}. It uses the
// collection view without a check, so callers must make sure there is one.
uikit::CGRect AlignedCollectionViewFlowLayout::lineRect(const UICollectionViewLayoutAttributes& attributes) const {
    const CGFloat width = collectionView()->frame().width();
    return {sectionInset.left, attributes.frame.minY(), width - sectionInset.left - sectionInset.right,
            attributes.frame.height()};
}

bool AlignedCollectionViewFlowLayout::isSameLine(const UICollectionViewLayoutAttributes& attributes,
                                                 const UICollectionViewLayoutAttributes& other) const {
    if (!collectionView()) return false;
    // Overlap is enough, as cells of one line may differ in height and top: one from 100 to 140
    // and one from 110 to 130 belong together.
    return lineRect(attributes).intersects(other.frame);
}

uikit::LayoutAttributesList AlignedCollectionViewFlowLayout::layoutAttributesForItemsInLine(
    const std::shared_ptr<UICollectionViewLayoutAttributes>& attributes) const {
    if (!collectionView()) return {attributes};
    // The base class is named on purpose. The override asks for each cell's aligned attributes,
    // which need this line again, and the calls would never end.
    return UICollectionViewFlowLayout::layoutAttributesForElements(lineRect(*attributes));
}

std::shared_ptr<UICollectionViewLayoutAttributes> AlignedCollectionViewFlowLayout::baseAttributes(
    IndexPath indexPath) const {
    return UICollectionViewFlowLayout::layoutAttributesForItem(indexPath);
}

// Expects a frame whose y and height are still the flow layout's, since these decide which
// neighbours are in the line. Changes x alone.
void AlignedCollectionViewFlowLayout::alignHorizontally(UICollectionViewLayoutAttributes& attributes) const {
    const auto effective = effectiveHorizontalAlignment();
    const auto view = collectionView();
    if (effective == EffectiveHorizontalAlignment::justified || !view) return;
    const IndexPath indexPath = attributes.indexPath;
    if (effective == EffectiveHorizontalAlignment::left) {
        // Left alignment builds on the cell before. With an inset of 20, spacing of 8 and widths
        // of 60 and 80, the first cell is at 20 and the second at 20 + 60 + 8 = 88. A cell with no
        // predecessor in its line starts at the inset, which ends the recursion.
        const IndexPath previous{indexPath.section, indexPath.row - 1};
        const auto previousBase = indexPath.row <= 0 ? nullptr : baseAttributes(previous);
        if (!previousBase || !isSameLine(attributes, *previousBase)) {
            attributes.frame.origin.x = sectionInset.left;
        } else if (const auto aligned = layoutAttributesForItem(previous)) {
            attributes.frame.origin.x = aligned->frame.maxX() + minimumInteritemSpacing;
        }
        return;
    }
    // Right alignment runs the other way, from the line's last cell back. With a width of 390 and
    // an inset of 20 the edge is 370: a last cell 60 wide sits at 310, and one 80 wide before it
    // at 310 - 8 - 80 = 222.
    const CGFloat edge = view->frame().width() - sectionInset.right;
    const IndexPath next{indexPath.section, indexPath.row + 1};
    // Keeps the lookup within the section: its last item has no next one to ask for.
    const bool last = indexPath.row >= view->numberOfItems(indexPath.section) - 1;
    const auto nextBase = last ? nullptr : baseAttributes(next);
    if (!nextBase || !isSameLine(attributes, *nextBase)) {
        attributes.frame.origin.x = edge - attributes.frame.width();
    } else if (const auto aligned = layoutAttributesForItem(next)) {
        attributes.frame.origin.x = aligned->frame.minX() - minimumInteritemSpacing - attributes.frame.width();
    }
}

std::optional<AlignedCollectionViewFlowLayout::AlignmentAxis> AlignedCollectionViewFlowLayout::alignmentAxis(
    const uikit::LayoutAttributesList& line) const {
    if (line.empty()) return std::nullopt;
    switch (verticalAlignment) {
        case VerticalAlignment::top: {
            // Stays infinite when the line holds no cell, which the caller tests for before using
            // it.
            CGFloat top = std::numeric_limits<CGFloat>::infinity();
            for (const auto& element : line)
                if (element->representedElementCategory == Category::cell) top = std::min(top, element->frame.minY());
            return AlignmentAxis{VerticalAlignment::top, top};
        }
        case VerticalAlignment::center:
            return AlignmentAxis{VerticalAlignment::center, line.front()->frame.midY()};
        case VerticalAlignment::bottom: {
            // The lowest edge in the line; each cell is then raised by its own height from it.
            // With cells ending at 140 and 130, the second moves down by 10.
            CGFloat bottom = 0;
            for (const auto& element : line) bottom = std::max(bottom, element->frame.maxY());
            return AlignmentAxis{VerticalAlignment::bottom, bottom};
        }
        case VerticalAlignment::justified: {
            CGFloat top = std::numeric_limits<CGFloat>::infinity();
            CGFloat height = 0;
            for (const auto& element : line) {
                top = std::min(top, element->frame.minY());
                // The tallest single element, not the span from top to bottom. Elements from 100
                // to 140 and from 110 to 130 give a top of 100 and a height of 40.
                height = std::max(height, element->frame.height());
            }
            return AlignmentAxis{VerticalAlignment::justified, top, height};
        }
    }
    return std::nullopt;
}

std::shared_ptr<UICollectionViewLayoutAttributes> AlignedCollectionViewFlowLayout::layoutAttributesForItem(
    IndexPath indexPath) const {
    const auto base = baseAttributes(indexPath);
    if (!base) return nullptr;
    // Changes are made to a copy, so the base attributes keep the frame that the line lookup below
    // still needs.
    auto attributes = base->copy();
    // Comes before the vertical step, so lines are compared by the flow layout's own y values.
    if (horizontalAlignment != HorizontalAlignment::justified) alignHorizontally(*attributes);
    if (verticalAlignment != VerticalAlignment::center) {
        // A line without cells (only supplementary views) gives the top axis no y: the cell keeps its place.
        const auto axis = alignmentAxis(layoutAttributesForItemsInLine(base));
        if (axis && std::isfinite(axis->y)) {
            auto& frame = attributes->frame;
            switch (axis->alignment) {
                case VerticalAlignment::top: frame.origin.y = axis->y; break;
                case VerticalAlignment::center: frame.origin.y = axis->y - frame.height() / 2; break;
                case VerticalAlignment::bottom: frame.origin.y = axis->y - frame.height(); break;
                case VerticalAlignment::justified:
                    frame.origin.y = axis->y;
                    frame.size.height = axis->height;
                    break;
            }
        }
    }
    return attributes;
}

uikit::LayoutAttributesList AlignedCollectionViewFlowLayout::layoutAttributesForElements(uikit::CGRect rect) const {
    auto elements = UICollectionViewFlowLayout::layoutAttributesForElements(rect);
    for (auto& element : elements) {
        // Copied before any change, so the base class's objects stay as they were. Supplementary
        // views go out with their frames unchanged.
        element = element->copy();
        if (element->representedElementCategory != Category::cell) continue;
        if (const auto aligned = layoutAttributesForItem(element->indexPath)) {
            const auto& frame = aligned->frame;
            // The cap is applied to the result here and not in `layoutAttributesForItem`, so
            // neighbours are placed by the full width. With a cap of 340, a cell 400 wide comes
            // out 340 wide.
            element->frame = {frame.minX(), frame.minY(),
                              maxCellWidth ? std::min(frame.width(), *maxCellWidth) : frame.width(), frame.height()};
        }
    }
    return elements;
}
