/*
 * Connects the general list machinery of ListView to a layout object, a data source and a
 * delegate. ListView asks through the overridden hooks: the layout decides where elements lie, the
 * data source supplies counts and views, and the delegate hears about display and selection.
 * Across these hooks an empty kind string stands for a cell and a non-empty one for a
 * supplementary view, and the casts here depend on that. The layout must be prepared before its
 * content size or attributes are read, which is what prepareLayout arranges.
 */
#include "platform/uikit/lists/UICollectionView.h"

#include <algorithm>

#include "platform/core/Fatal.h"

namespace uikit {

// The layout is not yet told which view it serves: no shared pointer owns the object during
// construction, so no weak reference to it can be had. prepareLayout fills that in on the first
// pass.
UICollectionView::UICollectionView(CGRect frame, std::shared_ptr<UICollectionViewLayout> layout)
    : ListView(frame), layout_(std::move(layout)) {
    if (!layout_) platform::fatal("UICollectionView must be initialized with a non-nil layout parameter");
}

UICollectionView::~UICollectionView() = default;

// The old layout is detached before the new one is attached. In that order, passing the layout
// already in use still leaves it pointing at this view; the reverse order would leave it detached.
void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout) {
    if (!layout) platform::fatal("UICollectionView must be initialized with a non-nil layout parameter");
    layout_->collectionView_.reset();
    layout_ = std::move(layout);
    layout_->collectionView_ = weakAs<UICollectionView>();
    invalidateLayout();
}

// The source is stored before the reload, so that the reload already asks the new one. Null is
// accepted: the view then has zero sections.
void UICollectionView::setDataSource(const std::shared_ptr<UICollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

// The same object is registered twice: here under its full type for the cell callbacks, and in the
// base class for the scrolling ones. Both must change together.
void UICollectionView::setDelegate(const std::shared_ptr<UICollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    UIScrollView::setDelegate(delegate);
}

std::shared_ptr<UICollectionViewCell> UICollectionView::dequeueReusableCell(const std::string& identifier, IndexPath) {
    // Cells are kept under the empty kind. The dynamic cast yields null both for a null view and
    // for one of another class, so the check below covers the two cases.
    auto cell = std::dynamic_pointer_cast<UICollectionViewCell>(dequeue({}, identifier));
    if (!cell) platform::fatal("the class registered for " + identifier + " is not a collection view cell");
    return cell;
}

std::shared_ptr<UICollectionReusableView> UICollectionView::dequeueReusableSupplementaryView(const std::string& kind,
                                                                                           const std::string& identifier,
                                                                                           IndexPath) {
    // Unlike the cell variant this cast is unchecked, so the class registered for the kind and
    // identifier must derive from UICollectionReusableView.
    return std::static_pointer_cast<UICollectionReusableView>(dequeue(kind, identifier));
}

// This and the following editing methods change nothing themselves: each describes its edit as a
// ListUpdate, setting only the fields its kind needs, and hands it to record.
void UICollectionView::insertItems(const std::vector<IndexPath>& indexPaths) {
    record({.kind = ListUpdate::Kind::insertItems, .indexPaths = indexPaths});
}

void UICollectionView::deleteItems(const std::vector<IndexPath>& indexPaths) {
    record({.kind = ListUpdate::Kind::deleteItems, .indexPaths = indexPaths});
}

void UICollectionView::reloadItems(const std::vector<IndexPath>& indexPaths) {
    record({.kind = ListUpdate::Kind::reloadItems, .indexPaths = indexPaths});
}

void UICollectionView::moveItem(IndexPath from, IndexPath to) {
    record({.kind = ListUpdate::Kind::moveItem, .from = from, .to = to});
}

void UICollectionView::insertSections(const std::vector<int>& sections) {
    record({.kind = ListUpdate::Kind::insertSections, .sections = sections});
}

void UICollectionView::deleteSections(const std::vector<int>& sections) {
    record({.kind = ListUpdate::Kind::deleteSections, .sections = sections});
}

void UICollectionView::reloadSections(const std::vector<int>& sections) {
    record({.kind = ListUpdate::Kind::reloadSections, .sections = sections});
}

void UICollectionView::moveSection(int from, int to) {
    record({.kind = ListUpdate::Kind::moveSection, .fromSection = from, .toSection = to});
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() {
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    for (const auto& view : ListView::visibleCells()) cells.push_back(std::static_pointer_cast<UICollectionViewCell>(view));
    return cells;
}

std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(IndexPath indexPath) {
    return std::static_pointer_cast<UICollectionViewCell>(visibleView({}, indexPath));
}

std::shared_ptr<UICollectionReusableView> UICollectionView::supplementaryView(const std::string& kind, IndexPath indexPath) {
    return std::static_pointer_cast<UICollectionReusableView>(visibleView(kind, indexPath));
}

// The cell is first measured without a limit, and again only if it is too large across the scroll
// direction. Scrolling vertically with a limit width of 300, a natural 120 by 20 is returned as it
// is, while 420 by 20 is measured again with the width required to be 300 and the height left to
// follow from the content. Only the limit's component across the scroll direction is read, so
// callers may leave the other at 0.
CGSize UICollectionView::fittingSizeForItem(IndexPath indexPath, CGSize limit, bool scrollsHorizontally) {
    return measuredSize(indexPath, [&](UIView& view) {
        auto& cell = static_cast<UICollectionViewCell&>(view);
        const CGSize natural = cell.systemLayoutSizeFitting(layoutFittingCompressedSize);
        if (!scrollsHorizontally && natural.width > limit.width)
            return cell.systemLayoutSizeFitting({limit.width, 0}, UILayoutPriorityRequired, UILayoutPriorityFittingSizeLevel);
        if (scrollsHorizontally && natural.height > limit.height)
            return cell.systemLayoutSizeFitting({0, limit.height}, UILayoutPriorityFittingSizeLevel, UILayoutPriorityRequired);
        return natural;
    });
}

void UICollectionView::scrollToItem(IndexPath indexPath, ScrollPosition position, bool animated) {
    counts();
    const auto attributes = layout_->layoutAttributesForItem(indexPath);
    // An index path the layout does not know leaves the scroll position alone.
    if (!attributes) return;
    const CGRect item = attributes->frame;
    // Starting from the current offset keeps the axis that the position does not name. For an item
    // from y 900 to 1000 in bounds 600 high, top gives 900, centeredVertically 950 - 300 = 650 and
    // bottom 400.
    CGPoint offset = contentOffset();
    switch (position) {
        case ScrollPosition::top: offset.y = item.minY(); break;
        case ScrollPosition::centeredVertically: offset.y = item.midY() - bounds().height() / 2; break;
        case ScrollPosition::bottom: offset.y = item.maxY() - bounds().height(); break;
        case ScrollPosition::left: offset.x = item.minX(); break;
        case ScrollPosition::centeredHorizontally: offset.x = item.midX() - bounds().width() / 2; break;
        case ScrollPosition::right: offset.x = item.maxX() - bounds().width(); break;
    }
    // Items near either end cannot always reach the requested position; the offset then stops at
    // the limit of the scrollable range.
    const CGPoint least = minimumContentOffset();
    const CGPoint most = maximumContentOffset();
    setContentOffset({std::clamp(offset.x, least.x, most.x), std::clamp(offset.y, least.y, most.y)}, animated);
}

void UICollectionView::selectItem(IndexPath indexPath, bool) { ListView::selectItem(indexPath); }

void UICollectionView::deselectItem(IndexPath indexPath, bool) { ListView::deselectItem(indexPath); }

int UICollectionView::dataSourceSections() {
    // The local strong pointer keeps the source alive for the length of the call, since the view
    // itself holds it only weakly.
    const auto source = dataSource();
    return source ? source->numberOfSections(*this) : 0;
}

int UICollectionView::dataSourceItems(int section) {
    const auto source = dataSource();
    return source ? source->numberOfItems(*this, section) : 0;
}

// Returns null without a data source, and also for a supplementary element whose source keeps the
// default viewForSupplementaryElement.
std::shared_ptr<UIView> UICollectionView::makeView(const std::string& kind, IndexPath indexPath) {
    const auto source = dataSource();
    if (!source) return nullptr;
    if (kind.empty()) return source->cellForItem(*this, indexPath);
    return source->viewForSupplementaryElement(*this, kind, indexPath);
}

// The order matters: the layout reads bounds, insets and counts through its back reference while
// preparing, and its content size is only valid after that.
void UICollectionView::prepareLayout() {
    layout_->collectionView_ = weakAs<UICollectionView>();
    layout_->prepare();
    setContentSize(layout_->collectionViewContentSize());
}

std::vector<ListElement> UICollectionView::elementsIn(CGRect rect) {
    std::vector<ListElement> elements;
    for (const auto& attributes : layout_->layoutAttributesForElements(rect)) {
        // Hidden elements are left out here, so the list is never told of them.
        if (!attributes || attributes->isHidden) continue;
        switch (attributes->representedElementCategory) {
            case UICollectionViewLayoutAttributes::Category::cell:
                elements.push_back({{}, attributes->indexPath, attributes->frame});
                break;
            case UICollectionViewLayoutAttributes::Category::supplementaryView:
                elements.push_back({attributes->representedElementKind.value_or(""), attributes->indexPath, attributes->frame});
                break;
            // Decoration views are not passed on; no data source method supplies a view for them.
            case UICollectionViewLayoutAttributes::Category::decorationView: break;
        }
    }
    return elements;
}

void UICollectionView::willDisplay(UIView& view, const ListElement& element) {
    // The delegate method takes a cell, and only an empty kind makes the cast below valid, so
    // supplementary views are not reported.
    if (!element.kind.empty()) return;
    if (const auto strongDelegate = delegate())
        strongDelegate->willDisplay(*this, static_cast<UICollectionViewCell&>(view), element.indexPath);
}

void UICollectionView::didEndDisplaying(UIView& view, const std::string& kind, IndexPath indexPath) {
    if (!kind.empty()) return;
    if (const auto strongDelegate = delegate())
        strongDelegate->didEndDisplaying(*this, static_cast<UICollectionViewCell&>(view), indexPath);
}

void UICollectionView::setCellSelected(UIView& cell, bool selected) {
    static_cast<UICollectionViewCell&>(cell).setSelected(selected);
}

void UICollectionView::didSelect(IndexPath indexPath) {
    if (const auto strongDelegate = delegate()) strongDelegate->didSelectItem(*this, indexPath);
}

void UICollectionView::didDeselect(IndexPath indexPath) {
    if (const auto strongDelegate = delegate()) strongDelegate->didDeselectItem(*this, indexPath);
}

}  // namespace uikit
