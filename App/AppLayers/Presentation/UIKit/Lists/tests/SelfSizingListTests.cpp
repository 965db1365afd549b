/*
 * Checks that a table and a collection view take their height from their content when constraints
 * leave the height open. Both are pinned at the top and sides, the table through a stack, so a
 * wrong intrinsic height shows up in the frames. Changes are followed by two layout passes: the
 * first lays out the rows or tiles and updates the content size, the second applies the resulting
 * height. Reading frames after one pass could give the old height. The last test checks the look
 * of a new footer view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "App/AppLayers/Presentation/UIKit/Cell/DisclosureCell/DisclosureCellModel.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/IntrinsicTableView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/SelfSizingCollectionView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"

using uikit::CGFloat;
using uikit::CGRect;

namespace {

// Must be too long for one line at the window's width, since the growth test expects this row to
// wrap.
const std::string longTitle =
    "Сухие строительные смеси, грунтовки, гидроизоляция и другие материалы для отделочных работ внутри помещений";

// Disclosure rows in a table that grows with them, in a vertical stack under a fixed 50-point header.
class IntrinsicTableTest : public KitTestCase {
protected:
    // Views join their superviews before constraints refer to them. The stack has no bottom
    // constraint, so its height is the header's 50 plus whatever the table asks for.
    void SetUp() override {
        KitTestCase::SetUp();
        table->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
        table->setDataSource(dataSource);
        const auto header = uikit::UIView::create();
        header->makeConstraints([](uikit::ConstraintMaker& make) { make.height().equalTo(50); });
        stack->setAxis(uikit::UILayoutAxis::vertical);
        stack->addArrangedSubview(header);
        stack->addArrangedSubview(table);
        window->addSubview(stack);
        stack->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    }
    // Row identities are the positions in `titles`, so showing another list of the same length
    // changes the text but not the identities. In that case the caller has to reload the table
    // itself.
    void show(const std::vector<std::string>& titles) {
        std::vector<RxCellModel> items;
        for (std::size_t i = 0; i < titles.size(); ++i)
            items.push_back({std::make_shared<DisclosureCellModel>(
                DisclosureCellModel::Model{.id = std::to_string(i), .title = titles[i]}, rx::PublishRelay<rx::Unit>())});
        dataSource->setSections(*table, {RxSectionModel{.items = items, .title = "", .identity = "rows"}});
        // One pass sizes the rows, the next gives the table its new height.
        layout();
        layout();
    }

    std::shared_ptr<IntrinsicTableView> table = IntrinsicTableView::create();
    std::shared_ptr<RxTableViewDataSource> dataSource = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& tableView, uikit::IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
        });
    std::shared_ptr<uikit::UIStackView> stack = uikit::UIStackView::create();
};

TEST_F(IntrinsicTableTest, EmptyTableHasNoHeightAndNoWidthOfItsOwn) {
    // Insets are set to show that they are left out: the intrinsic height stays 0 and the stack
    // stays at the header's 50, not 70.
    table->setContentInset({10, 0, 10, 0});
    show({});
    EXPECT_EQ(table->intrinsicContentSize(), (uikit::CGSize{uikit::UIView::noIntrinsicMetric, 0}));
    EXPECT_EQ(stack->frame().height(), 50);
}

TEST_F(IntrinsicTableTest, GrowsWithItsRowsAndWithTheirText) {
    show({"Регион"});
    // Measured rather than written down, because it depends on the font; the later expectations
    // are multiples of it.
    const CGFloat oneRow = table->frame().height();
    ASSERT_GT(oneRow, 34) << "18 above the text and 16 below";

    show({"Регион", "Договор"});
    EXPECT_EQ(table->frame().height(), 2 * oneRow);
    EXPECT_EQ(stack->frame().height(), 50 + 2 * oneRow);

    // The same row identities: the rows keep their cells, so the table is reloaded to show the new text.
    show({"Регион", longTitle});
    table->reloadData();
    layout();
    layout();
    const auto tallRow = table->rectForRow({0, 1});
    EXPECT_GT(tallRow.height(), oneRow * 1.5) << "the long title wraps";
    // The first row keeps its one-line height, so the table grows by just the extra lines of the
    // second.
    EXPECT_EQ(table->frame().height(), oneRow + tallRow.height());
    EXPECT_EQ(stack->frame().height(), 50 + table->frame().height());
}

// Tiles of given heights in one column: the content height is their sum.
class Tiles final : public uikit::UICollectionViewDataSource, public ProductListFlowLayoutDelegate {
public:
    std::vector<CGFloat> heights;
    int numberOfItems(uikit::UICollectionView&, int) override { return int(heights.size()); }
    std::shared_ptr<uikit::UICollectionViewCell> cellForItem(uikit::UICollectionView& view,
                                                             uikit::IndexPath indexPath) override {
        return view.dequeueReusableCell("tile", indexPath);
    }
    // Ignores the width offered, so the expected sums do not depend on the size of the window.
    CGFloat heightForItem(uikit::IndexPath indexPath, CGFloat) override { return heights[std::size_t(indexPath.row)]; }
};

class SelfSizingCollectionTest : public KitTestCase {
protected:
    // One column and no row gap make the content height the plain sum of the tile heights, which
    // the expected values below rely on.
    void SetUp() override {
        KitTestCase::SetUp();
        gridLayout->numberOfColumns = 1;
        gridLayout->rowPadding = 0;
        gridLayout->setDelegate(tiles);
        collection->registerCell<uikit::UICollectionViewCell>("tile");
        collection->setDataSource(tiles);
        window->addSubview(collection);
        collection->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    }

    std::shared_ptr<Tiles> tiles = std::make_shared<Tiles>();
    std::shared_ptr<ProductListFlowLayout> gridLayout = ProductListFlowLayout::create();
    // Has to be declared after `gridLayout`: members are initialised in declaration order, and
    // this one is built from it.
    std::shared_ptr<SelfSizingCollectionView> collection = SelfSizingCollectionView::create({}, gridLayout);
};

TEST_F(SelfSizingCollectionTest, HeightIsTheContentsWithInsetsAndOffset) {
    struct Case {
        const char* name;
        std::optional<CGFloat> offset;
        CGFloat expected;
    };
    // The tiles give 120 + 80 = 200 and the insets 10 + 6 = 16, so 216 without an offset and 220
    // with 4. The second case runs on the same collection, so it also shows that an empty offset
    // clears the earlier one.
    for (const auto& c : std::vector<Case>{{"with an offset", 4, 220}, {"without", std::nullopt, 216}}) {
        SCOPED_TRACE(c.name);
        tiles->heights = {120, 80};
        collection->setContentInset({10, 0, 6, 0});
        // Setting the offset does not invalidate the intrinsic size by itself; the reload that
        // follows does, so it has to come after.
        collection->setHeightOffset(c.offset);
        collection->reloadData();
        layout();
        layout();
        EXPECT_EQ(collection->intrinsicContentSize().height, c.expected);
        EXPECT_EQ(collection->frame().height(), c.expected);
    }
    EXPECT_FALSE(collection->isScrollEnabled());
}

TEST_F(SelfSizingCollectionTest, ReloadUpdatesTheHeight) {
    tiles->heights = {100};
    collection->reloadData();
    layout();
    layout();
    ASSERT_EQ(collection->frame().height(), 100);

    // Adds to 175, and the frame can follow only if the reload discards the height of 100 settled
    // before.
    tiles->heights = {100, 50, 25};
    collection->reloadData();
    layout();
    layout();
    EXPECT_EQ(collection->frame().height(), 175);
}

TEST_F(SelfSizingCollectionTest, FooterActivityViewIsWhiteWithAStoppedSpinnerInTheMiddle) {
    const auto footer = FooterActivityView::create({0, 0, screenWidth, 60});
    window->addSubview(footer);
    layout();
    EXPECT_EQ(footer->backgroundColor(), UIConfig::shared().colors.grayscale.white);
    EXPECT_FALSE(footer->activityView()->isAnimating());
    // The footer starts at the window's origin and is 60 high, so its middle is at 30.
    EXPECT_EQ(footer->activityView()->center(), (uikit::CGPoint{screenWidth / 2, 30}));
}

}  // namespace
