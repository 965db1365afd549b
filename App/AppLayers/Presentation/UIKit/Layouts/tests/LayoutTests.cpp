/*
 * Checks where a product grid and an aligned flow layout put their items, by comparing exact
 * frames for small sets of sizes. One data source supplies the sizes for both layouts, a helper
 * puts a layout into a collection view 600 points high, and a layout pass runs before frames are
 * read. Frames are then asked for by rectangle or by index path, and one test pins down where the
 * two answers differ. The writing direction belongs to the shared application object, so the
 * fixture whose tests change it also restores it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Layouts/AlignedCollectionViewFlowLayout.h"
#include "App/AppLayers/Presentation/UIKit/Layouts/ProductListFlowLayout.h"
#include "platform/uikit/controllers/UIApplication.h"

using uikit::CGFloat;
using uikit::CGRect;
using uikit::CGSize;
using uikit::IndexPath;
using uikit::UICollectionView;

namespace {

// Items of given sizes in sections; also the product grid's source of tile heights.
class SizedItems final : public uikit::UICollectionViewDataSource,
                         public uikit::UICollectionViewDelegateFlowLayout,
                         public ProductListFlowLayoutDelegate {
public:
    // The outer index is the section, the inner one the row. Both are used without a bounds check,
    // so a test fills this before the view lays out.
    std::vector<std::vector<CGSize>> sections;
    // Widths the product grid passed when it asked for heights, in call order and never cleared;
    // they let a test see the column width the layout worked out.
    std::vector<CGFloat> askedWidths;

    int numberOfSections(UICollectionView&) override { return int(sections.size()); }
    int numberOfItems(UICollectionView&, int section) override { return int(sections[std::size_t(section)].size()); }
    std::shared_ptr<uikit::UICollectionViewCell> cellForItem(UICollectionView& view, IndexPath indexPath) override {
        // Relies on collectionOf having registered a cell class under this identifier.
        return view.dequeueReusableCell("item", indexPath);
    }
    std::shared_ptr<uikit::UICollectionReusableView> viewForSupplementaryElement(UICollectionView& view,
                                                                                 const std::string& kind,
                                                                                 IndexPath indexPath) override {
        return view.dequeueReusableSupplementaryView(kind, "header", indexPath);
    }
    std::optional<CGSize> sizeForItem(UICollectionView&, uikit::UICollectionViewLayout&, IndexPath indexPath) override {
        return sections[std::size_t(indexPath.section)][std::size_t(indexPath.row)];
    }
    CGFloat heightForItem(IndexPath indexPath, CGFloat width) override {
        // The width is recorded but has no effect on the answer, so a tile is exactly as high as
        // the test said.
        askedWidths.push_back(width);
        return sections[std::size_t(indexPath.section)][std::size_t(indexPath.row)].height;
    }
};

// Registers the identifiers that SizedItems dequeues with, then sets it as both data source and
// delegate. No layout pass runs here, so the caller can still set insets before it calls
// layoutIfNeeded.
std::shared_ptr<UICollectionView> collectionOf(const std::shared_ptr<uikit::UICollectionViewLayout>& layout,
                                               const std::shared_ptr<SizedItems>& items, CGFloat width) {
    auto view = UICollectionView::create(CGRect{0, 0, width, 600}, layout);
    view->registerCell<uikit::UICollectionViewCell>("item");
    view->registerSupplementaryView<uikit::UICollectionReusableView>(UICollectionView::elementKindSectionHeader,
                                                                     "header");
    view->setDataSource(items);
    view->setDelegate(items);
    return view;
}

std::vector<CGSize> tilesOfHeights(const std::vector<CGFloat>& heights) {
    std::vector<CGSize> sizes;
    // The width can stay 0 because the product grid derives tile widths from its columns and takes
    // just the height from these sizes.
    for (const auto height : heights) sizes.push_back({0, height});
    return sizes;
}

std::vector<CGRect> framesOf(const uikit::LayoutAttributesList& attributes) {
    std::vector<CGRect> frames;
    for (const auto& element : attributes) frames.push_back(element->frame);
    return frames;
}

// A product grid of tiles of given heights in one section, laid out in a collection of `width` with the screens'
// row gap of 28 unless told otherwise.
struct Grid {
    std::shared_ptr<SizedItems> items = std::make_shared<SizedItems>();
    std::shared_ptr<ProductListFlowLayout> layout = ProductListFlowLayout::create();
    std::shared_ptr<UICollectionView> view;

    // Columns, row gap, delegate and insets are all in place before the one layout pass at the
    // end, so the frames read later reflect them without another pass.
    Grid(const std::vector<std::vector<CGFloat>>& heights, CGFloat width, CGFloat sideInset, int columns = 2,
         CGFloat rowPadding = 28, bool withDelegate = true) {
        for (const auto& section : heights) items->sections.push_back(tilesOfHeights(section));
        layout->numberOfColumns = columns;
        layout->rowPadding = rowPadding;
        // Left out, the items still serve as the view's data source, so the tiles are counted, but
        // the layout has nobody to ask for heights.
        if (withDelegate) layout->setDelegate(items);
        view = collectionOf(layout, items, width);
        // A 375-point view with 20 at each side leaves 335 points for the columns.
        view->setContentInset({0, sideInset, 0, sideInset});
        view->layoutIfNeeded();
    }
};

// The product grid as the screens set it up: 375 wide, 20 points of content inset at each side, two columns
// 10 apart, rows 28 apart.
TEST(ProductListFlowLayoutTest, PlacesTilesInColumnsBelowTheLowestTileAbove) {
    struct Case {
        const char* name;
        std::vector<std::vector<CGFloat>> heights;
        bool withDelegate;
        std::vector<CGRect> expected;
        CGSize contentSize;
    };
    // Two columns share 335 − 10 = 325 points, so a tile is 162.5 wide and the right column starts
    // at 172.5. In the first case the second row starts at 240 + 28 = 268, below the taller tile
    // of the first row, and the content ends at 268 + 120 = 388. Without a delegate the given
    // heights of 1 are ignored and the second row starts at 180 + 28 = 208.
    const std::vector<Case> cases = {
        {"two rows",
         {{200, 240, 100, 120}},
         true,
         {{0, 0, 162.5, 200}, {172.5, 0, 162.5, 240}, {0, 268, 162.5, 100}, {172.5, 268, 162.5, 120}},
         {335, 388}},
        {"odd number of tiles: the last stands alone on the left",
         {{200, 240, 150}},
         true,
         {{0, 0, 162.5, 200}, {172.5, 0, 162.5, 240}, {0, 268, 162.5, 150}},
         {335, 418}},
        {"no delegate: every tile 180 high",
         {{1, 1, 1}},
         false,
         {{0, 0, 162.5, 180}, {172.5, 0, 162.5, 180}, {0, 208, 162.5, 180}},
         {335, 388}},
        {"no sections", {}, true, {}, {335, 0}},
        {"an empty section", {{}}, true, {}, {335, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Grid grid(c.heights, 375, 20, 2, 28, c.withDelegate);
        // The rectangle reaches well below the lowest tile of these cases, so the query returns
        // the whole grid.
        EXPECT_EQ(framesOf(grid.layout->layoutAttributesForElements({0, 0, 335, 2000})), c.expected);
        EXPECT_EQ(grid.layout->collectionViewContentSize(), c.contentSize);
        // The loop has nothing to check where no height was asked for, as in the case without a
        // delegate.
        for (const auto width : grid.items->askedWidths) EXPECT_EQ(width, 162.5);
    }
}

TEST(ProductListFlowLayoutTest, AnswersTilesInARectAndByItemNumber) {
    const Grid grid({{200, 240, 100, 120}}, 375, 20);
    const auto& layout = grid.layout;
    // The rectangle spans 245 to 265, between the first row's lowest edge at 240 and the second
    // row's top at 268.
    EXPECT_TRUE(layout->layoutAttributesForElements({0, 245, 335, 20}).empty()) << "the gap between the rows";
    // From 210 to 220 the left tile, 200 high, has already ended while the right one, 240 high,
    // still runs.
    EXPECT_EQ(framesOf(layout->layoutAttributesForElements({0, 210, 335, 10})), (std::vector<CGRect>{{172.5, 0, 162.5, 240}}));
    EXPECT_EQ(layout->layoutAttributesForItem({3, 2})->frame, (CGRect{0, 268, 162.5, 100})) << "the section is not read";
    // Four tiles are numbered 0 to 3, so 4 is the first number past the end and yields null.
    EXPECT_EQ(layout->layoutAttributesForItem({0, 4}), nullptr);
}

TEST(ProductListFlowLayoutTest, ThreeColumnsWithoutInset) {
    // Two gaps of 10 leave 300 of 320 points, so columns are 100 wide at 0, 110 and 220. The
    // fourth tile goes back to the first column at 70 + 10 = 80, under the tallest tile of the row
    // above and not under the 50-point tile in its own column.
    const Grid grid({{50, 60, 70, 80}}, 320, 0, 3, 10);
    EXPECT_EQ(framesOf(grid.layout->layoutAttributesForElements({0, 0, 320, 1000})),
              (std::vector<CGRect>{{0, 0, 100, 50}, {110, 0, 100, 60}, {220, 0, 100, 70}, {0, 80, 100, 80}}));
}

// Chips of one line: 375 wide, 20 points of section inset at each side, 10 between chips.
class AlignedLayoutTest : public ::testing::Test {
protected:
    // The direction outlives a test, and the alignment cases end on right to left; without this
    // reset later tests would inherit it.
    void TearDown() override {
        uikit::UIApplication::shared().setUserInterfaceLayoutDirection(uikit::UIUserInterfaceLayoutDirection::leftToRight);
    }
    // Lays out one section of chips and returns the layout ready to be queried. A call replaces
    // the fixture's chips and view, so read the frames of one layout before asking for the next.
    std::shared_ptr<AlignedCollectionViewFlowLayout> layoutWith(HorizontalAlignment horizontal,
                                                                VerticalAlignment vertical,
                                                                std::vector<CGSize> chips) {
        auto layout = AlignedCollectionViewFlowLayout::create(horizontal, vertical);
        layout->sectionInset = {0, 20, 0, 20};
        layout->minimumInteritemSpacing = 10;
        items->sections = {std::move(chips)};
        view = collectionOf(layout, items, 375);
        view->layoutIfNeeded();
        return layout;
    }
    // Asks for frames one item at a time by index path, not by rectangle. It needs section 0 to
    // exist and the layout to know all its chips, since the returned attributes are dereferenced
    // unchecked.
    std::vector<CGRect> itemFrames(const AlignedCollectionViewFlowLayout& layout) const {
        std::vector<CGRect> frames;
        for (int item = 0; item < int(items->sections[0].size()); ++item)
            frames.push_back(layout.layoutAttributesForItem({0, item})->frame);
        return frames;
    }

    std::shared_ptr<SizedItems> items = std::make_shared<SizedItems>();
    std::shared_ptr<UICollectionView> view;
};

TEST_F(AlignedLayoutTest, MovesChipsToTheEdgeOfTheirLine) {
    using Direction = uikit::UIUserInterfaceLayoutDirection;
    struct Case {
        const char* name;
        HorizontalAlignment alignment;
        Direction direction;
        std::vector<CGFloat> xs;
    };
    // The chips and their gaps take 50 + 10 + 80 + 10 + 60 = 210 points of a line running from 20
    // to 355. Against the left edge they start at 20, 80 and 170; against the right edge the first
    // starts at 355 − 210 = 145. Right to left swaps the edges that leading and trailing mean, but
    // the first chip stays leftmost.
    const std::vector<Case> cases = {
        {"left", HorizontalAlignment::left, Direction::leftToRight, {20, 80, 170}},
        {"right", HorizontalAlignment::right, Direction::leftToRight, {145, 205, 295}},
        {"leading, left to right", HorizontalAlignment::leading, Direction::leftToRight, {20, 80, 170}},
        {"trailing, left to right", HorizontalAlignment::trailing, Direction::leftToRight, {145, 205, 295}},
        {"leading, right to left", HorizontalAlignment::leading, Direction::rightToLeft, {145, 205, 295}},
        {"trailing, right to left", HorizontalAlignment::trailing, Direction::rightToLeft, {20, 80, 170}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the layout is built and laid out, so the pass already sees the direction of
        // this case.
        uikit::UIApplication::shared().setUserInterfaceLayoutDirection(c.direction);
        const auto layout = layoutWith(c.alignment, VerticalAlignment::center, {{50, 30}, {80, 30}, {60, 30}});
        std::vector<CGFloat> xs;
        for (const auto& frame : itemFrames(*layout)) xs.push_back(frame.minX());
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(AlignedLayoutTest, WrapsLinesAndStartsEachAtTheEdge) {
    // 335 points of line: 150 + 10 + 150 fit, the third chip wraps.
    const auto layout = layoutWith(HorizontalAlignment::left, VerticalAlignment::top, {{150, 30}, {150, 30}, {100, 30}, {60, 30}});
    // The first line uses 310 points and leaves its spare 25 at the right end, not between the
    // chips. The second starts at 30 + 10 = 40, with its second chip at 20 + 100 + 10 = 130.
    EXPECT_EQ(itemFrames(*layout),
              (std::vector<CGRect>{{20, 0, 150, 30}, {180, 0, 150, 30}, {20, 40, 100, 30}, {130, 40, 60, 30}}));
}

TEST_F(AlignedLayoutTest, SetsCellsInTheHeightOfTheirLine) {
    struct Case {
        const char* name;
        VerticalAlignment alignment;
        std::vector<CGRect> expected;
    };
    const std::vector<Case> cases = {
        {"top", VerticalAlignment::top, {{20, 0, 50, 30}, {80, 0, 80, 44}}},
        {"bottom", VerticalAlignment::bottom, {{20, 14, 50, 30}, {80, 0, 80, 44}}},
        {"justified", VerticalAlignment::justified, {{20, 0, 50, 44}, {80, 0, 80, 44}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = layoutWith(HorizontalAlignment::left, c.alignment, {{50, 30}, {80, 44}});
        EXPECT_EQ(itemFrames(*layout), c.expected);
    }
}

TEST_F(AlignedLayoutTest, JustifiedAndCentredKeepTheFlowLayoutsFrames) {
    // Chosen to give two lines of mixed heights: 50, 80 and 200 with two gaps need 350 of 335
    // points, so the third chip wraps, and 200 + 10 + 120 = 330 fits on the second line.
    const std::vector<CGSize> chips{{50, 30}, {80, 44}, {200, 20}, {120, 30}};
    const auto aligned = layoutWith(HorizontalAlignment::justified, VerticalAlignment::center, chips);
    const auto alignedFrames = framesOf(aligned->layoutAttributesForElements({0, 0, 375, 600}));

    auto plain = uikit::UICollectionViewFlowLayout::create();
    plain->sectionInset = {0, 20, 0, 20};
    plain->minimumInteritemSpacing = 10;
    auto plainView = collectionOf(plain, items, 375);
    plainView->layoutIfNeeded();

    EXPECT_EQ(alignedFrames, framesOf(plain->layoutAttributesForElements({0, 0, 375, 600})));
}

TEST_F(AlignedLayoutTest, VisibleElementsCapTheWidthAndLeaveHeadersAlone) {
    // Built without layoutWith, because the header size and the width cap have to be set before
    // the first layout pass.
    auto layout = AlignedCollectionViewFlowLayout::create(HorizontalAlignment::left, VerticalAlignment::top);
    layout->sectionInset = {0, 20, 0, 20};
    layout->minimumInteritemSpacing = 10;
    layout->headerReferenceSize = {0, 40};
    layout->maxCellWidth = 325;
    // The second chip is as wide as the whole line, so it wraps to 40 + 30 + 10 = 80, and it
    // exceeds the cap of 325 by 10 points.
    items->sections = {{{50, 30}, {335, 30}}};
    view = collectionOf(layout, items, 375);
    view->layoutIfNeeded();

    const auto elements = layout->layoutAttributesForElements({0, 0, 375, 600});
    // One header and two chips; the test stops here on another count, as the lines below index the
    // list directly.
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0]->representedElementCategory, uikit::UICollectionViewLayoutAttributes::Category::supplementaryView);
    EXPECT_EQ(elements[0]->frame, (CGRect{0, 0, 375, 40}));
    EXPECT_EQ(elements[1]->frame, (CGRect{20, 40, 50, 30}));
    EXPECT_EQ(elements[2]->frame, (CGRect{20, 80, 325, 30})) << "keeps its x, cut to the maximum";
    EXPECT_EQ(layout->layoutAttributesForItem({0, 1})->frame.width(), 335) << "the item query is not capped";
}

}  // namespace
