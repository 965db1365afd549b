/*
 * Lays out sections of full-width rows in one column, with optional headers and footers. placeRows
 * turns the row counts and heights into geometry_, the tops of the rows per section, and sets the
 * content size; rectForRow, scrolling and elementsIn read from it. A negative row height means
 * that the cell sizes itself: an estimate stands in until measureRowsIn measures the row, after
 * which the rows are placed again. Row and section changes are handed to ListView as ListUpdate
 * records.
 */
#include "platform/uikit/lists/UITableView.h"

#include <algorithm>

#include "platform/core/Fatal.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {
namespace {

constexpr CGFloat defaultRowHeight = 44;
// Rows go by the empty kind, so these two must be non-empty and differ from each other.
const std::string headerKind = "header";
const std::string footerKind = "footer";

}  // namespace

UITableView::UITableView(CGRect frame, Style style) : ListView(frame), style_(style) {}

UITableView::~UITableView() = default;

void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    reloadData();
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    // The scroll view keeps its own reference for scrolling and zooming messages, so both must be
    // set together.
    UIScrollView::setDelegate(delegate);
    reloadData();
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& identifier, IndexPath) {
    auto cell = std::dynamic_pointer_cast<UITableViewCell>(dequeue({}, identifier));
    // The cast gives null for a view of another class, which stops the program here rather than at
    // a later use.
    if (!cell) platform::fatal("the class registered for " + identifier + " is not a table view cell");
    return cell;
}

std::shared_ptr<UITableViewHeaderFooterView> UITableView::dequeueReusableHeaderFooterView(const std::string& identifier) {
    // Headers and footers share one reuse kind, apart from the two kinds used for layout. The cast
    // is unchecked, so the view dequeued here must be a header or footer view.
    return std::static_pointer_cast<UITableViewHeaderFooterView>(dequeue(headerFooterKind, identifier));
}

void UITableView::setRowHeight(CGFloat height) {
    // A negative height makes the rows size themselves unless the delegate gives a height.
    rowHeight_ = height;
    reloadData();
}

void UITableView::setEstimatedRowHeight(CGFloat height) {
    estimatedRowHeight_ = height;
    reloadData();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
    sectionHeaderHeight_ = height;
    reloadData();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
    sectionFooterHeight_ = height;
    reloadData();
}

void UITableView::setSeparatorStyle(SeparatorStyle style) {
    if (style == separatorStyle_) return;
    separatorStyle_ = style;
    // Measured heights include the separator, so those taken under the old style no longer hold.
    invalidateMeasuredSizes();
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_) tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    // Added before the reload; placeRows gives it its frame at the top of the content, across the
    // full width. Null just removes the old view.
    if (tableHeaderView_) addSubview(tableHeaderView_);
    reloadData();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_) tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_) addSubview(tableFooterView_);
    reloadData();
}

void UITableView::insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    // A reload, insertion or deletion carries a list of paths or sections; the two moves carry a
    // from and to pair instead.
    record({.kind = ListUpdate::Kind::insertItems, .indexPaths = indexPaths, .animation = animation});
}

void UITableView::deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    record({.kind = ListUpdate::Kind::deleteItems, .indexPaths = indexPaths, .animation = animation});
}

void UITableView::reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation) {
    record({.kind = ListUpdate::Kind::reloadItems, .indexPaths = indexPaths, .animation = animation});
}

void UITableView::moveRow(IndexPath from, IndexPath to) {
    record({.kind = ListUpdate::Kind::moveItem, .animation = RowAnimation::automatic, .from = from, .to = to});
}

void UITableView::insertSections(const std::vector<int>& sections, RowAnimation animation) {
    record({.kind = ListUpdate::Kind::insertSections, .sections = sections, .animation = animation});
}

void UITableView::deleteSections(const std::vector<int>& sections, RowAnimation animation) {
    record({.kind = ListUpdate::Kind::deleteSections, .sections = sections, .animation = animation});
}

void UITableView::reloadSections(const std::vector<int>& sections, RowAnimation animation) {
    record({.kind = ListUpdate::Kind::reloadSections, .sections = sections, .animation = animation});
}

void UITableView::moveSection(int from, int to) {
    record({.kind = ListUpdate::Kind::moveSection, .animation = RowAnimation::automatic, .fromSection = from, .toSection = to});
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& view : ListView::visibleCells()) cells.push_back(std::static_pointer_cast<UITableViewCell>(view));
    return cells;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(IndexPath indexPath) {
    return std::static_pointer_cast<UITableViewCell>(visibleView({}, indexPath));
}

// Headers are filed under row 0 of their section, the same path that elementsIn gives them.
std::shared_ptr<UIView> UITableView::headerView(int section) { return visibleView(headerKind, {section, 0}); }

CGRect UITableView::rectForRow(IndexPath indexPath) {
    // Called for its effect, not its result, before geometry_ is read.
    counts();
    if (indexPath.section < 0 || indexPath.section >= int(geometry_.size())) return {};
    const auto& tops = geometry_[indexPath.section].rowTops;
    // rowTops holds one entry more than there are rows, the end of the last, so the row after this
    // one must exist in it. With tops of 100, 144 and 188, row 1 spans 144 to 188 and row 2 gives
    // an empty rectangle.
    if (indexPath.row < 0 || indexPath.row + 1 >= int(tops.size())) return {};
    return {0, tops[indexPath.row], bounds().width(), tops[indexPath.row + 1] - tops[indexPath.row]};
}

void UITableView::scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated) {
    // Rows not yet measured count with their estimates here, so the place can shift once they are
    // measured.
    const CGRect row = rectForRow(indexPath);
    CGPoint offset = contentOffset();
    switch (position) {
        case ScrollPosition::none: scrollRectToVisible(row, animated); return;
        case ScrollPosition::top: offset.y = row.minY(); break;
        // For a row from 1000 to 1044 in a view 400 high, middle gives 1022 - 200 = 822 and bottom
        // gives 644.
        case ScrollPosition::middle: offset.y = row.midY() - bounds().height() / 2; break;
        case ScrollPosition::bottom: offset.y = row.maxY() - bounds().height(); break;
    }
    // Rows near either end cannot reach the wished position; the offset stops at the end of the
    // range.
    offset.y = std::clamp(offset.y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset(offset, animated);
}

std::optional<IndexPath> UITableView::indexPathForSelectedRow() const {
    if (selection().empty()) return std::nullopt;
    // With several rows selected, the lowest path in IndexPath order is the answer.
    return *std::min_element(selection().begin(), selection().end());
}

void UITableView::selectRow(IndexPath indexPath, bool animated, ScrollPosition position) {
    selectItem(indexPath);
    if (position != ScrollPosition::none) scrollToRow(indexPath, position, animated);
}

void UITableView::deselectRow(IndexPath indexPath, bool) { deselectItem(indexPath); }

int UITableView::dataSourceSections() {
    const auto source = dataSource();
    return source ? source->numberOfSections(*this) : 0;
}

int UITableView::dataSourceItems(int section) {
    const auto source = dataSource();
    return source ? source->numberOfRows(*this, section) : 0;
}

std::shared_ptr<UIView> UITableView::makeView(const std::string& kind, IndexPath indexPath) {
    if (kind.empty()) {
        const auto source = dataSource();
        return source ? source->cellForRow(*this, indexPath) : nullptr;
    }
    const auto strongDelegate = delegate();
    if (!strongDelegate) return nullptr;
    // Whatever is neither a row nor headerKind is taken for a footer.
    return kind == headerKind ? strongDelegate->viewForHeader(*this, indexPath.section)
                              : strongDelegate->viewForFooter(*this, indexPath.section);
}

bool UITableView::isSelfSizing(IndexPath indexPath) {
    // The delegate's answer wins over the table's setting, in both directions: a height of zero or
    // more fixes the row even when rowHeight_ is negative.
    const auto strongDelegate = delegate();
    if (strongDelegate)
        if (const auto height = strongDelegate->heightForRow(*this, indexPath)) return *height < 0;
    return rowHeight_ < 0;
}

// An estimate of "automatic" is no height: it falls back to the table's estimate, then to the default.
CGFloat UITableView::heightForRow(IndexPath indexPath) {
    // The order is a fixed height from the delegate, the table's fixed height, the measured
    // height, then the estimates. With rowHeight_ at -1, no answers from the delegate and an
    // estimate of 80, a row counts as 80 until it is measured at, say, 61.5.
    const auto strongDelegate = delegate();
    if (strongDelegate)
        if (const auto height = strongDelegate->heightForRow(*this, indexPath); height && *height >= 0) return *height;
    // A negative answer from the delegate passes the line above and counts as self-sizing, so
    // rowHeight_ is returned here just when the delegate gave no height.
    if (!isSelfSizing(indexPath)) return rowHeight_;
    if (const auto measured = knownSize(indexPath)) return measured->height;
    if (strongDelegate)
        if (const auto estimate = strongDelegate->estimatedHeightForRow(*this, indexPath); estimate && *estimate > 0)
            return *estimate;
    return estimatedRowHeight_ > 0 ? estimatedRowHeight_ : defaultRowHeight;
}

void UITableView::prepareLayout() { placeRows(); }

void UITableView::placeRows() {
    const auto& rows = counts();
    const auto strongDelegate = delegate();
    // Starts afresh, so no tops are left from an earlier count of sections or rows.
    geometry_.assign(rows.size(), {});
    tableHeaderHeight_ = tableHeaderView_ ? heightOfTableView(*tableHeaderView_) : 0;
    tableFooterHeight_ = tableFooterView_ ? heightOfTableView(*tableFooterView_) : 0;
    CGFloat y = tableHeaderHeight_;
    for (int section = 0; section < int(rows.size()); ++section) {
        auto& geometry = geometry_[section];
        geometry.top = y;
        const auto header = strongDelegate ? strongDelegate->heightForHeader(*this, section) : std::nullopt;
        // An answer from the delegate counts even when it is zero, which leaves the header out of
        // elementsIn.
        geometry.headerHeight = header.value_or(sectionHeaderHeight_);
        y += geometry.headerHeight;
        geometry.rowTops.reserve(rows[section] + 1);
        for (int row = 0; row < rows[section]; ++row) {
            geometry.rowTops.push_back(y);
            y += heightForRow({section, row});
        }
        // The closing entry is the end of the last row and the top of the footer. A section at 100
        // with a header of 30 and rows of 44 and 60 has tops 130, 174 and 234; a footer of 20 then
        // puts the next section at 254. An empty section still has this one entry.
        geometry.rowTops.push_back(y);
        const auto footer = strongDelegate ? strongDelegate->heightForFooter(*this, section) : std::nullopt;
        geometry.footerHeight = footer.value_or(sectionFooterHeight_);
        y += geometry.footerHeight;
    }
    // Needs the finished geometry_, since the table footer goes below the last section.
    layoutTableHeaderAndFooter();
    // Setting the size can also move the offset, when the new content ends above what shows.
    setContentSize({bounds().width(), y + tableFooterHeight_});
}

// Without constraints that decide its height, the fitting wish keeps the view's own.
CGFloat UITableView::heightOfTableView(UIView& view) {
    // The width is required while the height is a weak wish, so constraints inside the view can
    // override it.
    return view.systemLayoutSizeFitting({bounds().width(), view.frame().height()}, UILayoutPriorityRequired,
                                        UILayoutPriorityFittingSizeLevel)
        .height;
}

void UITableView::layoutTableHeaderAndFooter() {
    if (tableHeaderView_) tableHeaderView_->setFrame({0, 0, bounds().width(), tableHeaderHeight_});
    if (tableFooterView_) {
        // Without sections the footer follows the table header directly.
        const CGFloat top = geometry_.empty() ? tableHeaderHeight_ : geometry_.back().bottom();
        tableFooterView_->setFrame({0, top, bounds().width(), tableFooterHeight_});
    }
}

bool UITableView::measureRowsIn(CGRect rect) {
    const CGFloat width = bounds().width();
    // One device pixel: at a scale of 2 it is 0.5, so content of 60 makes a row of 60.5.
    const CGFloat separator = separatorStyle_ == SeparatorStyle::singleLine ? 1 / UIScreen::main().scale() : 0;
    bool changed = false;
    // Measured rows move the ones below, which can bring new rows into the rectangle. With
    // estimates of 100 and a rectangle 400 high, four rows are measured first; at 44 each they end
    // at 176, and the next pass measures those that moved up. The loop ends with a pass that finds
    // no unmeasured row.
    for (bool measuredAny = true; measuredAny;) {
        measuredAny = false;
        for (int section = 0; section < int(geometry_.size()); ++section) {
            const auto& tops = geometry_[section].rowTops;
            for (int row = 0; row + 1 < int(tops.size()); ++row) {
                // Rows that just touch the rectangle's edge are left out.
                if (tops[row + 1] <= rect.minY() || tops[row] >= rect.maxY()) continue;
                const IndexPath path{section, row};
                // A known size is not measured again, which is what lets the outer loop come to an
                // end.
                if (!isSelfSizing(path) || knownSize(path)) continue;
                measuredSize(path, [&](UIView& cell) {
                    // Fits the cell at the full width with a height of zero as a weak wish, so the
                    // content sets the height.
                    const CGFloat content = cell.systemLayoutSizeFitting({width, 0}, UILayoutPriorityRequired,
                                                                         UILayoutPriorityFittingSizeLevel).height;
                    // Content that decides no height gets the default, as on the platform.
                    return CGSize{width, content > 0 ? content + separator : defaultRowHeight};
                });
                measuredAny = true;
            }
        }
        if (measuredAny) {
            // Waits until the pass is over: placeRows replaces geometry_, and tops above refers
            // into it.
            placeRows();
            changed = true;
        }
    }
    return changed;
}

std::vector<ListElement> UITableView::elementsIn(CGRect rect) {
    // Comes first because it may rebuild geometry_, from which the elements below are read.
    measureRowsIn(rect);
    std::vector<ListElement> elements;
    const CGFloat width = bounds().width();
    for (int section = 0; section < int(geometry_.size()); ++section) {
        const auto& geometry = geometry_[section];
        // Sections run from top to bottom, so those above are skipped and the first one below ends
        // the search. A section that meets the rectangle gives its header and footer even if those
        // lie outside it.
        if (geometry.bottom() <= rect.minY()) continue;
        if (geometry.top >= rect.maxY()) break;
        if (geometry.headerHeight > 0)
            elements.push_back({headerKind, {section, 0}, {0, geometry.top, width, geometry.headerHeight}});
        // The search starts at the second entry, the end of row 0. With tops of 130, 174 and 234
        // and a rectangle from 180, it finds 234, whose row is 1. When no row ends below, the
        // start is past the last row and the loop does not run. Rows without height are passed
        // over.
        const auto& tops = geometry.rowTops;
        // The first row that ends below the top of the rectangle.
        auto row = int(std::upper_bound(tops.begin() + 1, tops.end(), rect.minY()) - tops.begin()) - 1;
        for (; row + 1 < int(tops.size()) && tops[row] < rect.maxY(); ++row)
            if (tops[row + 1] > tops[row])
                elements.push_back({{}, {section, row}, {0, tops[row], width, tops[row + 1] - tops[row]}});
        if (geometry.footerHeight > 0)
            elements.push_back({footerKind, {section, 0}, {0, tops.back(), width, geometry.footerHeight}});
    }
    return elements;
}

void UITableView::willDisplay(UIView& view, const ListElement& element) {
    // Headers and footers are not reported, and the cast below holds for row cells alone.
    if (!element.kind.empty()) return;
    if (const auto strongDelegate = delegate())
        strongDelegate->willDisplay(*this, static_cast<UITableViewCell&>(view), element.indexPath);
}

void UITableView::didEndDisplaying(UIView& view, const std::string& kind, IndexPath indexPath) {
    // The kind is checked before the cast here too, since the view may be a header or footer.
    if (!kind.empty()) return;
    if (const auto strongDelegate = delegate())
        strongDelegate->didEndDisplaying(*this, static_cast<UITableViewCell&>(view), indexPath);
}

void UITableView::setCellSelected(UIView& cell, bool selected) {
    // Selection is set without animation, and the view passed in must be a table view cell.
    static_cast<UITableViewCell&>(cell).setSelected(selected, false);
}

void UITableView::didSelect(IndexPath indexPath) {
    if (const auto strongDelegate = delegate()) strongDelegate->didSelectRow(*this, indexPath);
}

void UITableView::didDeselect(IndexPath indexPath) {
    if (const auto strongDelegate = delegate()) strongDelegate->didDeselectRow(*this, indexPath);
}

}  // namespace uikit
