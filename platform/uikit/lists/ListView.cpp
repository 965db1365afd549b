/*
 * Keeps a scrolling list's views in step with its data source. A layout pass reads the counts and
 * prepares the layout if either is stale, then compares the elements within the bounds with
 * visible_: views no longer wanted go to the pool, and missing ones are made. Batch updates carry
 * visible views, measured sizes and the selection over to the new index paths before laying out
 * again. Taps are traced from the touched view up to its cell and change the selection. The cached
 * counts describe the data source only until it changes, so each change must be followed by a
 * reload or an update.
 */
#include "platform/uikit/lists/ListView.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/lists/ListBatch.h"
#include "platform/uikit/input/UITouch.h"

namespace uikit {
namespace {

constexpr auto updateAnimationDuration = std::chrono::milliseconds(300);

// The comparisons are strict, so rectangles that only share an edge don't intersect: a row ending
// at y = 100 is not shown when the bounds start at 100.
bool intersects(const CGRect& a, const CGRect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

}  // namespace

ListView::ListView(CGRect frame) : UIScrollView(frame) {}

ListView::~ListView() = default;

void ListView::registerFactory(const std::string& kind, const std::string& identifier, Factory factory) {
    factories_[{kind, identifier}] = std::move(factory);
}

std::shared_ptr<ListReusableView> ListView::dequeue(const std::string& kind, const std::string& identifier) {
    const std::pair key{kind, identifier};
    // Takes the view pooled last. Only a reused view gets prepareForReuse; one fresh from its
    // factory does not.
    if (auto pooled = pool_.find(key); pooled != pool_.end() && !pooled->second.empty()) {
        auto view = std::move(pooled->second.back());
        pooled->second.pop_back();
        view->prepareForReuse();
        return view;
    }
    const auto factory = factories_.find(key);
    if (factory == factories_.end())
        platform::fatal("unable to dequeue a view of kind: " + (kind.empty() ? std::string("cell") : kind) +
                        " with identifier " + identifier + " - must register a class for the identifier");
    auto view = factory->second();
    // The identifier and kind stored here are the key under which the view is later returned to
    // the pool.
    view->setReuseIdentifier(identifier);
    view->reuseKind_ = kind;
    return view;
}

void ListView::reloadData() {
    // Loops over a copy, so the map being walked stays intact whatever didEndDisplaying does. The
    // pool and the factories survive a reload; the selection does not.
    for (const auto& [key, view] : std::map(visible_)) recycle(key, view);
    visible_.clear();
    measured_.clear();
    selected_.clear();
    lastUpdates_.clear();
    loaded_ = false;
    setNeedsLayout();
}

std::optional<CGSize> ListView::knownSize(IndexPath indexPath) {
    // Sizes hold for one width only. The check is made on lookup, so the first query after a width
    // change empties the cache.
    if (measuredWidth_ != bounds().width()) {
        measured_.clear();
        measuredWidth_ = bounds().width();
    }
    const auto known = measured_.find(indexPath);
    return known == measured_.end() ? std::nullopt : std::optional(known->second);
}

CGSize ListView::measuredSize(IndexPath indexPath, const std::function<CGSize(UIView&)>& measure) {
    if (const auto known = knownSize(indexPath)) return *known;
    CGSize size;
    if (const auto shown = visible_.find({std::string(), indexPath}); shown != visible_.end()) {
        size = measure(*shown->second);
    } else {
        const auto view = makeView({}, indexPath);
        if (!view) platform::fatal("the data source returned no view for " + toString(indexPath));
        size = measure(*view);
        const auto reusable = std::dynamic_pointer_cast<ListReusableView>(view);
        // Pooled directly and not through recycle, because this view was never displayed and must
        // not be reported through didEndDisplaying.
        if (reusable && !reusable->reuseIdentifier().empty())
            pool_[{reusable->reuseKind_, reusable->reuseIdentifier()}].push_back(reusable);
    }
    measured_[indexPath] = size;
    return size;
}

void ListView::invalidateMeasuredSizes() {
    measured_.clear();
    setNeedsPrepareLayout();
}

void ListView::setNeedsPrepareLayout() {
    // No layout width is -1, so loadIfNeeded prepares the layout again but keeps the counts it has
    // already read.
    preparedWidth_ = -1;
    setNeedsLayout();
}

const std::vector<int>& ListView::counts() {
    loadIfNeeded();
    return counts_;
}

int ListView::numberOfSections() { return int(counts().size()); }

int ListView::numberOfItems(int section) {
    const auto& all = counts();
    return section >= 0 && section < int(all.size()) ? all[section] : 0;
}

void ListView::loadIfNeeded() {
    // Two things can be stale: the counts (loaded_) and the layout (preparedWidth_). A layout that
    // doesn't depend on the width is compared against 0, so resizing alone doesn't prepare it
    // again.
    if (loaded_ && preparedWidth_ == (layoutDependsOnWidth() ? bounds().width() : 0)) return;
    if (!loaded_) {
        counts_.clear();
        const int sections = dataSourceSections();
        for (int section = 0; section < sections; ++section) counts_.push_back(dataSourceItems(section));
        loaded_ = true;
    }
    // Set before prepareLayout, which reads counts() and so comes back into loadIfNeeded; with the
    // old value that call would prepare the layout again without end.
    preparedWidth_ = layoutDependsOnWidth() ? bounds().width() : 0;
    prepareLayout();
}

void ListView::layoutSubviews() {
    loadIfNeeded();
    // Into range against the content laid out for the new size.
    UIScrollView::layoutSubviews();
    updateVisibleViews();
}

void ListView::didChangeContentOffset() {
    // Before the first load there is nothing to update, and an early offset change must not make
    // the list read its data source.
    if (loaded_) updateVisibleViews();
}

void ListView::updateVisibleViews() {
    loadIfNeeded();
    std::map<Key, ListElement> wanted;
    // With empty bounds nothing is wanted, so the loop below recycles every view.
    if (bounds().width() > 0 && bounds().height() > 0)
        for (auto& element : elementsIn(bounds()))
            if (intersects(element.frame, bounds())) wanted.emplace(Key{element.kind, element.indexPath}, element);
    // Views that left are recycled before new ones are made, so a row scrolling in can take the
    // view of the row that just scrolled out. The loop runs over a copy because it erases from
    // visible_.
    for (const auto& [key, view] : std::map(visible_)) {
        if (wanted.contains(key)) continue;
        visible_.erase(key);
        recycle(key, view);
    }
    for (const auto& [key, element] : wanted) {
        if (auto shown = visible_.find(key); shown != visible_.end()) {
            shown->second->setFrame(element.frame);
            continue;
        }
        auto view = makeView(element.kind, element.indexPath);
        if (!view) platform::fatal("the data source returned no view for " + toString(element.indexPath));
        view->setFrame(element.frame);
        // Set either way, since a reused cell may still show the selection of its previous item.
        if (element.kind.empty())
            setCellSelected(*view, std::find(selected_.begin(), selected_.end(), element.indexPath) != selected_.end());
        // Entered into visible_ before willDisplay, so that indexPathOf already finds the cell
        // from there.
        visible_[key] = view;
        addSubview(view);
        willDisplay(*view, element);
    }
}

// Leaves visible_ alone; the caller takes the entry out or replaces the map.
void ListView::recycle(const Key& key, const std::shared_ptr<UIView>& view) {
    view->removeFromSuperview();
    didEndDisplaying(*view, key.first, key.second);
    // Views made without a registered class are not reused.
    const auto reusable = std::dynamic_pointer_cast<ListReusableView>(view);
    if (reusable && !reusable->reuseIdentifier().empty())
        pool_[{reusable->reuseKind_, reusable->reuseIdentifier()}].push_back(reusable);
}

std::vector<IndexPath> ListView::visibleItems() {
    layoutIfNeeded();
    std::vector<IndexPath> paths;
    // Paths come in the key order of the map, not in the order in which the cells were made.
    for (const auto& [key, view] : visible_)
        if (key.first.empty()) paths.push_back(key.second);
    return paths;
}

std::vector<std::shared_ptr<UIView>> ListView::visibleCells() {
    layoutIfNeeded();
    std::vector<std::shared_ptr<UIView>> cells;
    for (const auto& [key, view] : visible_)
        if (key.first.empty()) cells.push_back(view);
    return cells;
}

std::shared_ptr<UIView> ListView::visibleView(const std::string& kind, IndexPath indexPath) {
    layoutIfNeeded();
    const auto found = visible_.find({kind, indexPath});
    return found == visible_.end() ? nullptr : found->second;
}

// Finds only cells currently in visible_ and starts no layout; supplementary views give no path.
std::optional<IndexPath> ListView::indexPathOf(const UIView& cell) const {
    for (const auto& [key, view] : visible_)
        if (key.first.empty() && view.get() == &cell) return key.second;
    return std::nullopt;
}

void ListView::record(ListUpdate update) {
    if (batchDepth_ > 0) {
        recording_.push_back(std::move(update));
        return;
    }
    // Outside a batch the change takes effect at once, so the data source must already answer the
    // counts that follow it.
    applyBatch({std::move(update)}, {});
}

void ListView::performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion) {
    ++batchDepth_;
    if (updates) updates();
    // Nested batches join the outermost one: the inner call returns with depth 1 and its changes
    // still in recording_, and the outer call reaches 0 and applies them all. The inner completion
    // is posted without waiting for that batch's animations.
    if (--batchDepth_ > 0) {
        if (completion) platform::RunLoop::main().post([completion] { completion(true); });
        return;
    }
    applyBatch(std::exchange(recording_, {}), std::move(completion));
}

void ListView::applyBatch(std::vector<ListUpdate> updates, std::function<void(bool)> completion) {
    // A list that hasn't loaded has no old positions to carry over; its next layout pass reads the
    // new counts anyway. The updates and the completion are still handled below.
    if (loaded_) {
        std::vector<int> newCounts;
        const int sections = dataSourceSections();
        for (int section = 0; section < sections; ++section) newCounts.push_back(dataSourceItems(section));
        const ListBatch batch(updates, counts_, newCounts);
        std::map<Key, std::shared_ptr<UIView>> moved;
        for (const auto& [key, view] : visible_) {
            // Supplementary views are never carried over: they are recycled here and made again by
            // updateVisibleViews if still wanted.
            const auto target = key.first.empty() ? batch.newPath(key.second) : std::nullopt;
            if (target)
                moved[{key.first, *target}] = view;
            else
                recycle(key, view);
        }
        // Views, sizes and counts must all use the new paths before prepareLayout runs, because it
        // may look up counts and measured sizes by them.
        visible_ = std::move(moved);
        std::map<IndexPath, CGSize> measured;
        for (const auto& [path, size] : measured_)
            if (const auto target = batch.newPath(path)) measured[*target] = size;
        measured_ = std::move(measured);
        std::vector<IndexPath> kept;
        for (const auto& path : selected_)
            if (const auto target = batch.newPath(path)) kept.push_back(*target);
        selected_ = std::move(kept);
        counts_ = std::move(newCounts);
        prepareLayout();
        updateVisibleViews();
    }
    // One animated change is enough to delay the completion by the full duration. An empty batch
    // counts as not animated, but its completion is still posted and never called from within this
    // function.
    const bool animated = std::any_of(updates.begin(), updates.end(),
                                      [](const ListUpdate& u) { return u.animation != RowAnimation::none; });
    lastUpdates_ = std::move(updates);
    if (!completion) return;
    if (animated)
        platform::RunLoop::main().postAfter(updateAnimationDuration, [completion] { completion(true); });
    else
        platform::RunLoop::main().post([completion] { completion(true); });
}

void ListView::selectItem(IndexPath indexPath) {
    if (std::find(selected_.begin(), selected_.end(), indexPath) != selected_.end()) return;
    if (!allowsMultipleSelection_)
        for (const auto& previous : std::vector(selected_)) deselectItem(previous);
    selected_.push_back(indexPath);
    if (const auto cell = visible_.find({std::string(), indexPath}); cell != visible_.end())
        setCellSelected(*cell->second, true);
}

void ListView::deselectItem(IndexPath indexPath) {
    const auto found = std::find(selected_.begin(), selected_.end(), indexPath);
    if (found == selected_.end()) return;
    selected_.erase(found);
    if (const auto cell = visible_.find({std::string(), indexPath}); cell != visible_.end())
        setCellSelected(*cell->second, false);
}

// Touches that reach the list (from its cells or their plain content) end here: a tap selects its cell.
void ListView::touchesBegan(const UITouches&) {}
void ListView::touchesMoved(const UITouches&) {}
void ListView::touchesCancelled(const UITouches&) {}
void ListView::touchesEnded(const UITouches& touches) { tapped(touches); }

// Only taps report through didSelect and didDeselect; selectItem and deselectItem alone change the
// state silently. With {0, 1} selected in single selection, a tap on {0, 3} reports {0, 1} as
// deselected, then {0, 3} as selected. Tapping the selected cell again reports didSelect once
// more.
void ListView::tapped(const UITouches& touches) {
    if (!allowsSelection_ || touches.empty()) return;
    const auto touched = touches.front()->view();
    std::optional<IndexPath> path;
    // Walks up from the touched view, so a tap on a label inside a cell finds that cell.
    for (const UIView* view = touched.get(); view && !path; view = view->superview().get())
        path = indexPathOf(*view);
    if (!path) return;
    // The callbacks may release the list, so it is checked again before each further use of its
    // members.
    const auto weakSelf = weakAs<ListView>();
    if (allowsMultipleSelection_ && std::find(selected_.begin(), selected_.end(), *path) != selected_.end()) {
        deselectItem(*path);
        didDeselect(*path);
        return;
    }
    const auto previous = selected_;
    selectItem(*path);
    for (const auto& gone : previous) {
        if (weakSelf.expired()) return;
        if (std::find(selected_.begin(), selected_.end(), gone) == selected_.end()) didDeselect(gone);
    }
    if (!weakSelf.expired()) didSelect(*path);
}

}  // namespace uikit
