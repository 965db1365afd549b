/*
 * Exercises a table view in a shown window: which cells it makes and reuses, batch updates,
 * selection, reloading and section headers. A string table feeds it as both data source and
 * delegate, and logs what the table reports back. Tests fill the strings, connect them with
 * attach(), and then compare cells, frames and the log. To change rows later, a test replaces the
 * strings first and only then tells the table, since the table checks an update against the new
 * counts. Updates that break the rules end the process, so those cases are death tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// Counts how many cells are constructed and how often they are prepared for reuse. The counters
// are static, so they cover the cells of every identifier and table in the test.
class TextCell : public UITableViewCell {
public:
    static std::shared_ptr<TextCell> create(CellStyle style, const std::optional<std::string>& identifier) {
        return std::shared_ptr<TextCell>(new TextCell(style, identifier));
    }

    void prepareForReuse() override {
        UITableViewCell::prepareForReuse();
        // Drops the former row's text; cellForRow fills in the new one after dequeuing.
        text.clear();
        ++reused;
    }
    std::string text;
    static inline int made = 0;
    static inline int reused = 0;

protected:
    TextCell(CellStyle style, const std::optional<std::string>& identifier) : UITableViewCell(style, identifier) {
        ++made;
    }
};

// Rows named by strings, in sections.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    // The outer index is the section and the inner one the row. Assigning here does not notify the
    // table; a reload or update call must follow.
    std::vector<std::vector<std::string>> sections;
    std::vector<std::string> log;

    int numberOfSections(UITableView&) override { return int(sections.size()); }
    // The section is not range-checked, so it must be below the count that numberOfSections
    // returns.
    int numberOfRows(UITableView&, int section) override { return int(sections[section].size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, IndexPath path) override {
        // The static cast holds only because the fixture registers TextCell under "text".
        // Registering another type there would make it undefined behaviour.
        auto cell = std::static_pointer_cast<TextCell>(table.dequeueReusableCell("text", path));
        cell->text = sections[path.section][path.row];
        return cell;
    }
    void willDisplay(UITableView&, UITableViewCell& cell, IndexPath) override {
        // Reads the text that cellForRow stored, so the log entry names the row only if the cell
        // was filled before it is displayed.
        log.push_back("display " + static_cast<TextCell&>(cell).text);
    }
    std::shared_ptr<UIView> viewForHeader(UITableView& table, int) override {
        // The "header" identifier is registered only by the headers test, so the flag stays false
        // elsewhere.
        return withHeaders ? table.dequeueReusableHeaderFooterView("header") : nullptr;
    }
    std::optional<CGFloat> heightForHeader(UITableView&, int) override {
        // The optional type is spelled out because a plain 30 and std::nullopt have no common type
        // for the conditional operator.
        return withHeaders ? std::optional<CGFloat>(30) : std::nullopt;
    }
    bool withHeaders = false;
    void didSelectRow(UITableView&, IndexPath path) override { log.push_back("select " + toString(path)); }
    void didDeselectRow(UITableView&, IndexPath path) override { log.push_back("deselect " + toString(path)); }
};

// numbered(3, "a") gives a0, a1, a2; a count of zero gives an empty section.
std::vector<std::string> numbered(int count, const std::string& prefix = "row") {
    std::vector<std::string> rows;
    for (int i = 0; i < count; ++i) rows.push_back(prefix + std::to_string(i));
    return rows;
}

class TableViewTest : public ::testing::Test {
protected:
    TableViewTest() {
        // Static counters outlive a test, so they are zeroed before the table can make its first
        // cell.
        TextCell::made = TextCell::reused = 0;
        table->setRowHeight(44);
        table->registerCell<TextCell>("text");
        window->addSubview(table);
    }
    // Called after the sections are filled. One object plays both roles, so data requests and
    // delegate events share its state.
    void attach() {
        table->setDataSource(rows);
        table->setDelegate(rows);
    }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        // Relies on the table holding nothing but TextCell objects; the tests expect the order
        // from top to bottom.
        for (const auto& cell : table->visibleCells()) texts.push_back(std::static_pointer_cast<TextCell>(cell)->text);
        return texts;
    }

    // Members are initialised in declaration order: the driver must exist before shownWindow
    // receives it.
    TestDriver driver;
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 320, 480});
    // A height of 440 with rows of 44 shows exactly ten rows.
    std::shared_ptr<UITableView> table = UITableView::create(CGRect{0, 0, 320, 440});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(TableViewTest, MakesOnlyTheVisibleRowsAndReusesThem) {
    rows->sections = {numbered(100)};
    attach();
    // Rows 0 to 9 fill 0 to 440; row 10 starts right at the edge and does not count as visible.
    EXPECT_EQ(table->indexPathsForVisibleRows().size(), 10u);
    EXPECT_EQ(table->contentSize().height, 4400);
    EXPECT_EQ(TextCell::made, 10);
    // 2200 / 44 = 50, so row 50 is at the top, and row 59 ends at 60 * 44 = 2640, the bottom of
    // the visible part.
    driver.scroll(table, {0, 2200});
    EXPECT_EQ(shownTexts().front(), "row50");
    EXPECT_EQ(shownTexts().back(), "row59");
    EXPECT_LE(TextCell::made, 20) << "cells that scrolled away are reused";
    EXPECT_GE(TextCell::reused, 1);
    // The frame is in content coordinates, 55 * 44 = 2420, and does not depend on the scroll
    // offset.
    EXPECT_EQ(table->cellForRow({0, 55})->frame(), (CGRect{0, 2420, 320, 44}));
    // Row 3 covers 132 to 176, far above the visible part, so it has no cell to return.
    EXPECT_EQ(table->cellForRow({0, 3}), nullptr);
}

TEST_F(TableViewTest, DequeueOfAnUnregisteredIdentifierStops) {
    // No data source is attached, because the dequeue depends on the registration alone.
    EXPECT_DEATH(table->dequeueReusableCell("missing", {0, 0}), "unable to dequeue a view of kind: cell with identifier missing");
}

TEST_F(TableViewTest, BatchUpdateKeepsTheCellsOfRowsThatStay) {
    rows->sections = {{"a", "b", "c", "d"}};
    attach();
    // The cells are held from before the change so that later comparisons test identity, not equal
    // text.
    const auto cellOfC = table->cellForRow({0, 2});
    const auto cellOfB = table->cellForRow({0, 1});
    // The new data is in place before the batch. The deletion names a row of the old order ("b" at
    // 1), the insertion a row of the new order ("new" at 0), and 4 - 1 + 1 = 4 rows.
    rows->sections = {{"new", "a", "c", "d"}};
    table->performBatchUpdates([&] {
        table->deleteRows({{0, 1}}, RowAnimation::fade);
        table->insertRows({{0, 0}}, RowAnimation::fade);
    });
    // "c" was at 2, moves to 1 by the deletion and back to 2 by the insertion, so its path and its
    // cell are both unchanged.
    EXPECT_EQ(table->cellForRow({0, 2}), cellOfC);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"new", "a", "c", "d"}));
    EXPECT_EQ(table->cellForRow({0, 0}), cellOfB) << "the deleted row's cell serves the inserted one";
    EXPECT_EQ(table->lastUpdates().size(), 2u);
}

TEST_F(TableViewTest, BatchUpdateThatDoesNotAddUpStops) {
    rows->sections = {{"a", "b"}};
    attach();
    // Lets the table take in the two old rows before the data changes, so there is an earlier
    // count to compare with.
    table->layoutIfNeeded();
    rows->sections = {{"a", "b", "c"}};
    // Two rows less one deleted makes one, but the data source now reports three.
    EXPECT_DEATH(table->deleteRows({{0, 0}}, RowAnimation::none), "Invalid update: invalid number of items in section 0");
}

TEST_F(TableViewTest, BatchUpdateNamingRowsThatAreNotThereOrTwiceStops) {
    // The expected text is a regular expression, which is why the brackets of index paths are
    // escaped in the cases.
    struct Case {
        std::string name;
        std::vector<std::vector<std::string>> after;
        std::function<void(UITableView&)> updates;
        std::string expected;
    };
    const auto five = numbered(5);
    // In the row cases the new data has the count the update would lead to, for example 5 - 1 = 4
    // for one deletion. The mismatch check therefore cannot hide the check on the paths.
    const std::vector<Case> cases = {
        {"deleting row 10 of 5", {numbered(4)}, [](UITableView& t) { t.deleteRows({{0, 10}}, RowAnimation::fade); },
         "attempt to delete item \\[0, 10\\], but there are only 5 items in section 0 before the update"},
        {"inserting past the end", {numbered(6)}, [](UITableView& t) { t.insertRows({{0, 7}}, RowAnimation::fade); },
         "attempt to insert item \\[0, 7\\], but there are only 6 items in section 0 after the update"},
        {"a row of a section that is not there", {five}, [](UITableView& t) { t.reloadRows({{2, 0}}, RowAnimation::fade); },
         "attempt to reload item \\[2, 0\\], but there are only 1 sections before the update"},
        {"deleting and reloading one row", {numbered(4)},
         [](UITableView& t) {
             t.performBatchUpdates([&] {
                 t.deleteRows({{0, 1}}, RowAnimation::fade);
                 t.reloadRows({{0, 1}}, RowAnimation::fade);
             });
         },
         "attempt to delete and reload the same index path \\[0, 1\\]"},
        {"moving from a deleted row", {numbered(4)},
         [](UITableView& t) {
             t.performBatchUpdates([&] {
                 t.deleteRows({{0, 2}}, RowAnimation::fade);
                 t.moveRow({0, 2}, {0, 0});
             });
         },
         "attempt to delete and move from the same index path \\[0, 2\\]"},
        {"deleting one row twice", {numbered(3)}, [](UITableView& t) { t.deleteRows({{0, 1}, {0, 1}}, RowAnimation::fade); },
         "attempt to delete the same index path \\[0, 1\\] twice"},
        {"two rows moved to one place", {five},
         [](UITableView& t) {
             // Both sources exist and differ; only the shared destination makes the batch invalid.
             t.performBatchUpdates([&] {
                 t.moveRow({0, 0}, {0, 4});
                 t.moveRow({0, 1}, {0, 4});
             });
         },
         "attempt to move to the same index path \\[0, 4\\] twice"},
        {"deleting a section that is not there", {five}, [](UITableView& t) { t.deleteSections({3}, RowAnimation::fade); },
         "attempt to delete section 3, but there are only 1 sections before the update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rows->sections = {five};
        attach();
        table->layoutIfNeeded();
        rows->sections = c.after;
        // The update runs in a child process, so this process keeps its table and can go on to the
        // next case.
        EXPECT_DEATH(c.updates(*table), "Invalid update: " + c.expected);
    }
}

TEST_F(TableViewTest, TappingARowSelectsIt) {
    rows->sections = {numbered(30)};
    attach();
    // Row 25 starts at 1100, below the 440 points shown first. A row off screen has no cell, so
    // the isSelected check also needs the driver to have brought it into view.
    driver.select(table, {0, 25});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 25}));
    EXPECT_TRUE(table->cellForRow({0, 25})->isSelected());
    driver.select(table, {0, 2});
    // A second selection replaces the first, and the deselection is reported before the new
    // selection.
    EXPECT_EQ(rows->log.back(), "select [0, 2]");
    EXPECT_EQ(rows->log[rows->log.size() - 2], "deselect [0, 25]");
    // With selection off, the tap changes nothing and the earlier selection of row 2 remains.
    table->setAllowsSelection(false);
    driver.select(table, {0, 3});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
}

TEST_F(TableViewTest, ReloadAsksTheDataSourceAgain) {
    rows->sections = {{"a"}, {"b", "c"}};
    attach();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"a", "b", "c"}));
    // Goes from two sections to one, so stale counts would show up in both the texts and the
    // section count.
    rows->sections = {{"x"}};
    table->reloadData();
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"x"}));
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(rows->log.back(), "display x");
}

}  // namespace

namespace {

TEST_F(TableViewTest, SectionHeadersComeFromTheDelegateAndAreReused) {
    // The view type must be registered before attach(), since the delegate dequeues it by
    // identifier.
    table->registerHeaderFooter<UITableViewHeaderFooterView>("header");
    rows->withHeaders = true;
    rows->sections = {numbered(3, "a"), numbered(3, "b")};
    attach();
    table->layoutIfNeeded();
    const auto first = table->headerView(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->frame(), (CGRect{0, 0, 320, 30}));
    // Section 0 takes 30 + 3 * 44 = 162 points, so the next header starts at 162 and its first row
    // at 192. Two such sections make 324.
    EXPECT_EQ(table->headerView(1)->frame().origin.y, 30 + 3 * 44);
    EXPECT_EQ(table->rectForRow({1, 0}).origin.y, 30 + 3 * 44 + 30);
    EXPECT_EQ(table->contentSize().height, 2 * 30 + 6 * 44);
    // Both old headers are kept for comparison. One section remains after the reload, and which of
    // the two views serves it is left open.
    const auto second = table->headerView(1);
    rows->sections = {numbered(3, "c")};
    table->reloadData();
    const auto shown = table->headerView(0);
    EXPECT_TRUE(shown == first || shown == second) << "a header view is reused";
}

}  // namespace
