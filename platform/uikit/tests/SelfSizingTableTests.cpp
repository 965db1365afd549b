/*
 * Checks how a table finds the heights of its rows, header and footer from their content, and when
 * it uses a fixed height or an estimate instead. One `Rows` object serves as both data source and
 * delegate: tests fill in its lengths and heights, call `show()` to connect it and lay out the
 * table, then read row positions and content size. A counter shared by all text cells tells how
 * many measurements a layout took, so tests reset it before the layout they want to count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/testing/LayoutTestViews.h"

using namespace uikit;
using uikit::testing::WrappingView;

namespace {

// Text 10 points from each edge of the row: 20 points per line at the table's width less 20.
using TextCell = uikit::testing::WrappingTextCell<UITableViewCell, 10>;

// Supplies the rows and their optional heights. An empty optional leaves the decision to the
// table: the row is sized by its content, or the table's own estimate applies.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
public:
    std::vector<CGFloat> lengths;
    std::optional<CGFloat> fixedHeightOfRow1;
    std::optional<CGFloat> estimate;

    int numberOfRows(UITableView&, int) override { return int(lengths.size()); }
    std::shared_ptr<UITableViewCell> cellForRow(UITableView& table, IndexPath path) override {
        // The cast holds because the fixture registers `TextCell` under "text". A dequeued cell
        // may have served another row, so its length is set every time.
        auto cell = std::static_pointer_cast<TextCell>(table.dequeueReusableCell("text", path));
        cell->setLength(lengths[path.row]);
        return cell;
    }
    std::optional<CGFloat> heightForRow(UITableView&, IndexPath path) override {
        return path.row == 1 ? fixedHeightOfRow1 : std::nullopt;
    }
    std::optional<CGFloat> estimatedHeightForRow(UITableView&, IndexPath) override { return estimate; }
};

class SelfSizingTableTest : public ::testing::Test {
protected:
    SelfSizingTableTest() {
        // The counter is static and would otherwise carry over from the test before.
        TextCell::measured = 0;
        table->registerCell<TextCell>("text");
        table->setSeparatorStyle(UITableView::SeparatorStyle::none);
    }
    // Kept out of the constructor so that a test can fill `rows` first. The case loops call it
    // again after changing `rows` and expect the table to take up the new data.
    void show() {
        table->setDataSource(rows);
        table->setDelegate(rows);
        table->layoutIfNeeded();
    }
    std::vector<CGFloat> rowTops() {
        std::vector<CGFloat> tops;
        for (int row = 0; row < table->numberOfRows(0); ++row) tops.push_back(table->rectForRow({0, row}).minY());
        return tops;
    }

    std::shared_ptr<UITableView> table = UITableView::create(CGRect{0, 0, 320, 200});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
};

TEST_F(SelfSizingTableTest, RowsTakeTheHeightOfTheirContentAtTheTablesWidth) {
    // One pixel, in points.
    const CGFloat hairline = 1 / UIScreen::main().scale();
    struct Case {
        const char* name;
        UITableView::SeparatorStyle separator;
        std::optional<CGFloat> fixedHeightOfRow1;
        std::vector<CGFloat> tops;
        CGFloat contentHeight;
    };
    // The text is 300 points wide, so lengths of 100, 400 and 700 take one, two and three lines:
    // 40, 60 and 80 points with the margins, 180 in all. Each row adds one hairline, so the third
    // row starts after two of them and the content ends after three. A fixed 50 for the middle row
    // gives 40 + 50 + 80 = 170.
    const Case cases[] = {
        {"one, two and three lines", UITableView::SeparatorStyle::none, std::nullopt, {0, 40, 100}, 180},
        {"a separator adds its hairline", UITableView::SeparatorStyle::singleLine, std::nullopt,
         {0, 40 + hairline, 100 + 2 * hairline}, 180 + 3 * hairline},
        {"the delegate's height holds over the content", UITableView::SeparatorStyle::none, 50, {0, 40, 90}, 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        table->setSeparatorStyle(c.separator);
        rows->lengths = {100, 400, 700};
        rows->fixedHeightOfRow1 = c.fixedHeightOfRow1;
        show();
        const auto tops = rowTops();
        ASSERT_EQ(tops.size(), c.tops.size());
        // Compared with a tolerance, since a hairline may be a fraction that floating point can't
        // hold exactly.
        for (std::size_t i = 0; i < tops.size(); ++i) EXPECT_NEAR(tops[i], c.tops[i], 1e-9) << i;
        EXPECT_NEAR(table->contentSize().height, c.contentHeight, 1e-9);
        // The row ends within the 200 visible points, so it has a cell; the check stops the test
        // before a null cell is dereferenced.
        ASSERT_TRUE(table->cellForRow({0, 2}));
        EXPECT_NEAR(table->cellForRow({0, 2})->frame().height(), 80 + (c.separator == UITableView::SeparatorStyle::none ? 0 : hairline), 1e-9);
    }
}

TEST_F(SelfSizingTableTest, RowsNotYetShownCountAtTheirEstimate) {
    struct Case {
        const char* name;
        CGFloat tableEstimate;
        std::optional<CGFloat> delegateEstimate;
        CGFloat contentHeight;
    };
    // Five rows of 40 fill the 200 points on screen; the other 25 wait at their estimate.
    const Case cases[] = {
        {"the table's estimate", 100, std::nullopt, 5 * 40 + 25 * 100},
        {"the delegate's estimate", 100, 60, 5 * 40 + 25 * 60},
        {"an automatic estimate from the delegate falls back to the table's", 100, UITableView::automaticDimension,
         5 * 40 + 25 * 100},
        {"an automatic estimate everywhere is the default row", UITableView::automaticDimension,
         UITableView::automaticDimension, 5 * 40 + 25 * 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts this case alone, without the cells measured by the one before.
        TextCell::measured = 0;
        table->setEstimatedRowHeight(c.tableEstimate);
        rows->lengths.assign(30, 100);
        rows->estimate = c.delegateEstimate;
        show();
        EXPECT_EQ(table->indexPathsForVisibleRows().size(), 5u);
        // Measuring more than the five visible rows would defeat the purpose of estimates.
        EXPECT_EQ(TextCell::measured, 5);
        EXPECT_NEAR(table->contentSize().height, c.contentHeight, 1e-9);
    }
    // Rows 5 to 8, scrolled past unseen, keep their estimates of 44.
    table->setContentOffset({0, 400});
    table->layoutIfNeeded();
    // Five measured rows take 200 points and rows 5 to 8 take 4 × 44 = 176, so row 9 starts at
    // 376. It reaches into view at 400, is measured at 40 instead of 44, and row 10 starts at 416.
    EXPECT_EQ(table->rectForRow({0, 10}), (CGRect{0, 416, 320, 40}));
}

TEST_F(SelfSizingTableTest, TextThatGrowsMeasuresOnlyItsRowAgain) {
    rows->lengths.assign(10, 100);
    show();
    // Reset after the first layout, so that only the reload is counted.
    TextCell::measured = 0;
    rows->lengths[1] = 700;
    table->reloadRows({{0, 1}}, UITableView::RowAnimation::none);
    table->layoutIfNeeded();
    EXPECT_EQ(TextCell::measured, 1);
    // Row 1 grows from 40 to 80 points, so row 2 moves from 80 to 120 and keeps its own height.
    EXPECT_EQ(rowTops()[2], 120);
    EXPECT_EQ(table->cellForRow({0, 2})->frame(), (CGRect{0, 120, 320, 40}));
}

TEST_F(SelfSizingTableTest, TableHeaderAndFooterTakeTheHeightOfTheirContent) {
    // Both views start with no width and a height of 25. The header's constraints replace that
    // height: 700 of text at 300 points wide takes three lines, 60 + 2 × 10 = 80.
    const auto header = UIView::create(CGRect{0, 0, 0, 25});
    const auto text = WrappingView::create(700);
    header->addSubview(text);
    text->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview().inset(10); });
    const auto footer = UIView::create(CGRect{0, 0, 0, 25});
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    rows->lengths = {100};
    show();
    EXPECT_EQ(header->frame(), (CGRect{0, 0, 320, 80}));
    EXPECT_EQ(table->rectForRow({0, 0}).minY(), 80);
    // Without constraints that decide its height, the footer keeps its own.
    EXPECT_EQ(footer->frame(), (CGRect{0, 120, 320, 25}));
    // Header 80, one row of 40, footer 25.
    EXPECT_EQ(table->contentSize().height, 145);
}

}  // namespace
