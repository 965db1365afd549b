/*
 * Arranges items in lines that wrap across the scroll direction, section after section, with
 * optional headers and footers. All the work happens in prepare, which walks the sections with one
 * running position along the scroll direction and stores a frame for every element. The query
 * methods only read those stored results, so prepare must run again after sizes, counts or bounds
 * change. The geometry is written once in terms of main and cross distances, and Axes turns it
 * into frames for either scroll direction.
 */
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"

#include <algorithm>

namespace uikit {
namespace {

// Rounding in the sums must not push an item onto the next line when the items fill the line
// exactly.
constexpr CGFloat tolerance = 1e-6;

// Distances along the scroll direction ("main") and across it ("cross"), turned into frames.
struct Axes {
    // True when content scrolls vertically, which makes main the y axis and cross the x axis.
    bool vertical;

    CGRect rect(CGFloat main, CGFloat cross, CGFloat mainExtent, CGFloat crossExtent) const {
        return vertical ? CGRect{cross, main, crossExtent, mainExtent} : CGRect{main, cross, mainExtent, crossExtent};
    }
    CGFloat main(CGSize size) const { return vertical ? size.height : size.width; }
    CGFloat cross(CGSize size) const { return vertical ? size.width : size.height; }
    CGFloat before(const UIEdgeInsets& insets) const { return vertical ? insets.top : insets.left; }
    CGFloat after(const UIEdgeInsets& insets) const { return vertical ? insets.bottom : insets.right; }
    CGFloat crossBefore(const UIEdgeInsets& insets) const { return vertical ? insets.left : insets.top; }
    CGFloat crossAfter(const UIEdgeInsets& insets) const { return vertical ? insets.right : insets.bottom; }
};

std::shared_ptr<UICollectionViewLayoutAttributes> copyOf(const std::shared_ptr<UICollectionViewLayoutAttributes>& attributes) {
    return attributes ? attributes->copy() : nullptr;
}

}  // namespace

// The delegate's answer wins, then the cell's own fitting size, then the fixed itemSize. A
// non-zero estimatedItemSize acts here purely as the switch for measuring cells; its value does
// not enter the result.
CGSize UICollectionViewFlowLayout::sizeOfItem(UICollectionView& view, UICollectionViewDelegateFlowLayout* delegate,
                                              IndexPath indexPath, CGSize line) const {
    if (delegate)
        if (const auto size = delegate->sizeForItem(view, const_cast<UICollectionViewFlowLayout&>(*this), indexPath))
            return *size;
    if (estimatedItemSize != CGSize{0, 0})
        return view.fittingSizeForItem(indexPath, line, scrollDirection == ScrollDirection::horizontal);
    return itemSize;
}

void UICollectionViewFlowLayout::prepare() {
    sections_.clear();
    contentSize_ = {};
    const auto view = collectionView();
    if (!view) return;
    // Holding the strong pointer keeps the raw delegate below valid throughout the pass. A
    // delegate that does not implement the flow layout interface gives null there, and the
    // layout's own properties apply.
    const auto ownDelegate = view->delegate();
    auto* delegate = dynamic_cast<UICollectionViewDelegateFlowLayout*>(ownDelegate.get());
    const Axes axes{scrollDirection == ScrollDirection::vertical};
    const UIEdgeInsets contentInset = view->contentInset();
    const CGFloat crossExtent = axes.vertical ? view->bounds().width() - contentInset.left - contentInset.right
                                              : view->bounds().height() - contentInset.top - contentInset.bottom;
    CGFloat main = 0;
    const int sectionCount = view->numberOfSections();
    for (int s = 0; s < sectionCount; ++s) {
        Section section;
        const CGFloat sectionStart = main;
        const UIEdgeInsets insets = (delegate ? delegate->insetForSection(*view, *this, s) : std::nullopt).value_or(sectionInset);
        const CGFloat lineSpacing =
            (delegate ? delegate->minimumLineSpacingForSection(*view, *this, s) : std::nullopt).value_or(minimumLineSpacing);
        const CGFloat interitemSpacing = (delegate ? delegate->minimumInteritemSpacingForSection(*view, *this, s)
                                                   : std::nullopt)
                                             .value_or(minimumInteritemSpacing);
        // Places a header or footer at the running position and moves that position past it, so
        // the calls must come in visual order. It spans the full cross extent whatever the
        // reference size says, and an extent of zero along the scroll direction means no element.
        const auto supplementary = [&](const std::string& kind, CGSize reference) {
            if (axes.main(reference) <= 0) return std::shared_ptr<UICollectionViewLayoutAttributes>();
            auto attributes = UICollectionViewLayoutAttributes::forSupplementaryView(kind, {s, 0});
            attributes->frame = axes.rect(main, 0, axes.main(reference), crossExtent);
            main += axes.main(reference);
            return attributes;
        };

        section.header = supplementary(UICollectionView::elementKindSectionHeader,
                                       (delegate ? delegate->referenceSizeForHeader(*view, *this, s) : std::nullopt)
                                           .value_or(headerReferenceSize));
        main += axes.before(insets);
        const CGFloat lineStart = axes.crossBefore(insets);
        const CGFloat available = crossExtent - lineStart - axes.crossAfter(insets);
        // Only the cross component limits measuring; the 0 marks the free direction.
        const CGSize lineLimit = axes.vertical ? CGSize{available, 0} : CGSize{0, available};

        const int count = view->numberOfItems(s);
        std::vector<CGSize> sizes;
        sizes.reserve(std::size_t(count));
        for (int item = 0; item < count; ++item) sizes.push_back(sizeOfItem(*view, delegate, {s, item}, lineLimit));

        for (int first = 0, line = 0; first < count; ++line) {
            // Take items while they fit; a line always takes at least one.
            int end = first + 1;
            CGFloat used = axes.cross(sizes[std::size_t(first)]);
            // With 330 available, items 100 wide and a spacing of 10, the total goes 100, 210, 320
            // and would then be 430, so three items make the line.
            while (end < count && used + interitemSpacing + axes.cross(sizes[std::size_t(end)]) <= available + tolerance)
                used += interitemSpacing + axes.cross(sizes[std::size_t(end++)]);
            const bool last = end == count;
            const int n = end - first;
            CGFloat lineExtent = 0;
            CGFloat widths = 0;
            for (int i = first; i < end; ++i) {
                lineExtent = std::max(lineExtent, axes.main(sizes[std::size_t(i)]));
                widths += axes.cross(sizes[std::size_t(i)]);
            }
            CGFloat cross = lineStart;
            CGFloat gap = interitemSpacing;
            // A lone item is centred, unless it is the leftover on the last of several lines,
            // which starts at the leading edge. Other full lines are justified: three items of 100
            // in 330 get gaps of (330 - 300) / 2 = 15. The last line keeps the minimum spacing.
            // The division is reached only with n of at least 2.
            if (n == 1 && (!last || line == 0))
                cross = lineStart + (available - widths) / 2;
            else if (!last)
                gap = (available - widths) / (n - 1);
            for (int i = first; i < end; ++i) {
                const CGSize size = sizes[std::size_t(i)];
                auto attributes = UICollectionViewLayoutAttributes::forCell({s, i});
                // Items smaller than the line are centred in it along the scroll direction: one 30
                // high in a line of 50 starts 10 lower.
                attributes->frame = axes.rect(main + (lineExtent - axes.main(size)) / 2, cross, axes.main(size), axes.cross(size));
                section.items.push_back(std::move(attributes));
                cross += axes.cross(size) + gap;
            }
            // Line spacing goes between lines only, so none follows the last.
            main += lineExtent + (last ? 0 : lineSpacing);
            first = end;
        }
        main += axes.after(insets);
        section.footer = supplementary(UICollectionView::elementKindSectionFooter,
                                       (delegate ? delegate->referenceSizeForFooter(*view, *this, s) : std::nullopt)
                                           .value_or(footerReferenceSize));
        // Runs from the header to the footer, insets included, so that a query can skip a whole
        // section with one test.
        section.frame = axes.rect(sectionStart, 0, main - sectionStart, crossExtent);
        sections_.push_back(std::move(section));
    }
    contentSize_ = axes.vertical ? CGSize{crossExtent, main} : CGSize{main, crossExtent};
}

CGSize UICollectionViewFlowLayout::collectionViewContentSize() const { return contentSize_; }

// Returns copies, so that callers changing the attributes do not disturb the stored layout.
LayoutAttributesList UICollectionViewFlowLayout::layoutAttributesForElements(CGRect rect) const {
    LayoutAttributesList found;
    for (const Section& section : sections_) {
        if (!section.frame.intersects(rect)) continue;
        if (section.header && section.header->frame.intersects(rect)) found.push_back(section.header->copy());
        for (const auto& item : section.items)
            if (item->frame.intersects(rect)) found.push_back(item->copy());
        if (section.footer && section.footer->frame.intersects(rect)) found.push_back(section.footer->copy());
    }
    return found;
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForItem(IndexPath indexPath) const {
    // An index path outside the prepared sections and items gives null, which is also the answer
    // before the first prepare.
    if (indexPath.section < 0 || indexPath.section >= int(sections_.size())) return nullptr;
    const auto& items = sections_[std::size_t(indexPath.section)].items;
    if (indexPath.row < 0 || indexPath.row >= int(items.size())) return nullptr;
    return items[std::size_t(indexPath.row)]->copy();
}

std::shared_ptr<UICollectionViewLayoutAttributes> UICollectionViewFlowLayout::layoutAttributesForSupplementaryView(
    const std::string& kind, IndexPath indexPath) const {
    // Each section has at most one header and one footer, both stored under row 0, so other rows
    // have no match.
    if (indexPath.section < 0 || indexPath.section >= int(sections_.size()) || indexPath.row != 0) return nullptr;
    const Section& section = sections_[std::size_t(indexPath.section)];
    if (kind == UICollectionView::elementKindSectionHeader) return copyOf(section.header);
    if (kind == UICollectionView::elementKindSectionFooter) return copyOf(section.footer);
    return nullptr;
}

}  // namespace uikit
