#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/lists/ListView.h"
#include "platform/uikit/lists/UITableViewCell.h"

namespace uikit {

class UITableView;

class UITableViewDataSource {
public:
    virtual ~UITableViewDataSource() = default;
    virtual int numberOfSections(UITableView& /*tableView*/) { return 1; }
    virtual int numberOfRows(UITableView& tableView, int section) = 0;
    virtual std::shared_ptr<UITableViewCell> cellForRow(UITableView& tableView, IndexPath indexPath) = 0;
};

// Heights answer none where the table's own setting is to be used.
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual std::optional<CGFloat> heightForRow(UITableView& /*tableView*/, IndexPath /*indexPath*/) { return std::nullopt; }
    virtual std::optional<CGFloat> estimatedHeightForRow(UITableView& /*tableView*/, IndexPath /*indexPath*/) {
        return std::nullopt;
    }
    virtual std::shared_ptr<UIView> viewForHeader(UITableView& /*tableView*/, int /*section*/) { return nullptr; }
    virtual std::optional<CGFloat> heightForHeader(UITableView& /*tableView*/, int /*section*/) { return std::nullopt; }
    virtual std::shared_ptr<UIView> viewForFooter(UITableView& /*tableView*/, int /*section*/) { return nullptr; }
    virtual std::optional<CGFloat> heightForFooter(UITableView& /*tableView*/, int /*section*/) { return std::nullopt; }
    virtual void willDisplay(UITableView& /*tableView*/, UITableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
    virtual void didEndDisplaying(UITableView& /*tableView*/, UITableViewCell& /*cell*/, IndexPath /*indexPath*/) {}
    virtual void didSelectRow(UITableView& /*tableView*/, IndexPath /*indexPath*/) {}
    virtual void didDeselectRow(UITableView& /*tableView*/, IndexPath /*indexPath*/) {}
};

// Rows in sections, one below the other. Row heights come from the delegate, else rowHeight; an automatic
// height makes the row size itself: its cell's content is laid out at the table's width once the row comes
// into view (plus the separator's hairline), and until then the row counts at its estimate (the delegate's,
// else estimatedRowHeight, else 44 points).
class UITableView : public ListView {
public:
    enum class Style { plain, grouped, insetGrouped };
    enum class ScrollPosition { none, top, middle, bottom };
    enum class SeparatorStyle { none, singleLine };
    using RowAnimation = uikit::RowAnimation;
    static constexpr CGFloat automaticDimension = -1;

    static std::shared_ptr<UITableView> create(CGRect frame = {}, Style style = Style::plain) {
        return std::shared_ptr<UITableView>(new UITableView(frame, style));
    }
    ~UITableView() override;

    Style style() const { return style_; }
    std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<UITableViewDataSource>& dataSource);
    std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

    template <class Cell>
    void registerCell(const std::string& identifier) {
        registerFactory({}, identifier,
                        [identifier] { return Cell::create(UITableViewCell::CellStyle::standard, identifier); });
    }
    template <class View>
    void registerHeaderFooter(const std::string& identifier) {
        registerFactory(headerFooterKind, identifier, [identifier] { return View::create(identifier); });
    }
    // Stops the program when no class is registered for `identifier`.
    std::shared_ptr<UITableViewCell> dequeueReusableCell(const std::string& identifier, IndexPath indexPath);
    std::shared_ptr<UITableViewHeaderFooterView> dequeueReusableHeaderFooterView(const std::string& identifier);

    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height);
    CGFloat estimatedRowHeight() const { return estimatedRowHeight_; }
    void setEstimatedRowHeight(CGFloat height);
    CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(CGFloat height);
    CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(CGFloat height);
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    // Views above the first and below the last section, at the table's width: as tall as their content's
    // constraints make them, else as their frames.
    std::shared_ptr<UIView> tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    std::shared_ptr<UIView> tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(std::shared_ptr<UIView> view);

    int numberOfRows(int section) { return numberOfItems(section); }
    void insertRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void deleteRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void reloadRows(const std::vector<IndexPath>& indexPaths, RowAnimation animation);
    void moveRow(IndexPath from, IndexPath to);
    void insertSections(const std::vector<int>& sections, RowAnimation animation);
    void deleteSections(const std::vector<int>& sections, RowAnimation animation);
    void reloadSections(const std::vector<int>& sections, RowAnimation animation);
    void moveSection(int from, int to);

    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleRows() { return visibleItems(); }
    std::shared_ptr<UITableViewCell> cellForRow(IndexPath indexPath);
    std::optional<IndexPath> indexPathFor(const UITableViewCell& cell) const { return indexPathOf(cell); }
    std::shared_ptr<UIView> headerView(int section);
    CGRect rectForRow(IndexPath indexPath);
    void scrollToRow(IndexPath indexPath, ScrollPosition position, bool animated);

    std::optional<IndexPath> indexPathForSelectedRow() const;
    const std::vector<IndexPath>& indexPathsForSelectedRows() const { return selection(); }
    void selectRow(IndexPath indexPath, bool animated, ScrollPosition position);
    void deselectRow(IndexPath indexPath, bool animated);

    static inline const std::string headerFooterKind = "UITableViewHeaderFooter";

protected:
    explicit UITableView(CGRect frame = {}, Style style = Style::plain);

    int dataSourceSections() override;
    int dataSourceItems(int section) override;
    std::shared_ptr<UIView> makeView(const std::string& kind, IndexPath indexPath) override;
    void prepareLayout() override;
    std::vector<ListElement> elementsIn(CGRect rect) override;
    void willDisplay(UIView& view, const ListElement& element) override;
    void didEndDisplaying(UIView& view, const std::string& kind, IndexPath indexPath) override;
    void setCellSelected(UIView& cell, bool selected) override;
    void didSelect(IndexPath indexPath) override;
    void didDeselect(IndexPath indexPath) override;
    bool layoutDependsOnWidth() const override { return true; }

private:
    struct SectionGeometry {
        CGFloat top = 0;
        CGFloat headerHeight = 0;
        std::vector<CGFloat> rowTops;  // one more than the rows: the last is where the footer starts
        CGFloat footerHeight = 0;
        CGFloat bottom() const { return rowTops.back() + footerHeight; }
    };
    CGFloat heightForRow(IndexPath indexPath);
    // Works out the places of the sections and rows and the content size.
    void placeRows();
    // Measures the self-sizing rows that the estimates put in `rect`, until the ones there are all measured;
    // answers whether any row changed.
    bool measureRowsIn(CGRect rect);
    bool isSelfSizing(IndexPath indexPath);
    CGFloat heightOfTableView(UIView& view);
    void layoutTableHeaderAndFooter();

    Style style_;
    std::weak_ptr<UITableViewDataSource> dataSource_;
    std::weak_ptr<UITableViewDelegate> delegate_;
    CGFloat rowHeight_ = automaticDimension;
    CGFloat estimatedRowHeight_ = automaticDimension;
    CGFloat sectionHeaderHeight_ = 0;
    CGFloat sectionFooterHeight_ = 0;
    SeparatorStyle separatorStyle_ = SeparatorStyle::singleLine;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::vector<SectionGeometry> geometry_;
    CGFloat tableHeaderHeight_ = 0;
    CGFloat tableFooterHeight_ = 0;
};

}  // namespace uikit
