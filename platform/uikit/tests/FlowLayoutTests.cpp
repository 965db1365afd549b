/*
 * Checks where UICollectionViewFlowLayout puts items, headers and footers, and how it sizes them.
 * A Fixture ties a collection view, its layout and one Items object that is both data source and
 * delegate; a test fills in the layout's properties and the items, has the view lay itself out,
 * then reads frames back from the layout as text. Item sizes come from the delegate, from the
 * layout's fixed size or from the cells' own content, depending on what the test sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/testing/LayoutTestViews.h"

using namespace uikit;
using uikit::testing::rect;

namespace {

// A chip: text of a given length, 8 points from each edge of its cell.
using ChipCell = uikit::testing::WrappingTextCell<UICollectionViewCell>;

// Items in sections; an item's size is the delegate's when `sizes` holds it, and a chip's text is its length.
class Items : public UICollectionViewDataSource, public UICollectionViewDelegateFlowLayout {
public:
    // Indexed by section, then by item, as `lengths` is.
    std::vector<std::vector<CGSize>> sizes;
    std::vector<std::vector<CGFloat>> lengths;
    // Chooses which of the two tables is in force, for the counts as well as the sizes; the other
    // one may stay empty.
    bool delegateSizes = false;

    int numberOfSections(UICollectionView&) override { return int(delegateSizes ? sizes.size() : lengths.size()); }
    int numberOfItems(UICollectionView&, int section) override {
        return int(delegateSizes ? sizes[section].size() : lengths[section].size());
    }
    std::shared_ptr<UICollectionViewCell> cellForItem(UICollectionView& view, IndexPath path) override {
        // The cast is unchecked and holds because the fixture registers ChipCell under "chip".
        auto cell = std::static_pointer_cast<ChipCell>(view.dequeueReusableCell("chip", path));
        // With delegate sizes `lengths` is empty, so indexing it here would run out of range.
        if (!delegateSizes) cell->setLength(lengths[path.section][path.row]);
        return cell;
    }
    std::shared_ptr<UICollectionReusableView> viewForSupplementaryElement(UICollectionView& view, const std::string& kind,
                                                                          IndexPath path) override {
        return view.dequeueReusableSupplementaryView(kind, "edge", path);
    }
    std::optional<CGSize> sizeForItem(UICollectionView&, UICollectionViewLayout&, IndexPath path) override {
        // No answer leaves the size to the layout: its itemSize, or the cell's own measure when an
        // estimated size is set.
        if (!delegateSizes) return std::nullopt;
        return sizes[path.section][path.row];
    }
};

struct Fixture {
    // Declared before `view`, whose initializer in the constructor passes it on.
    std::shared_ptr<UICollectionViewFlowLayout> layout = UICollectionViewFlowLayout::create();
    std::shared_ptr<Items> items = std::make_shared<Items>();
    std::shared_ptr<UICollectionView> view;

    explicit Fixture(CGRect frame) : view(UICollectionView::create(frame, layout)) {
        view->registerCell<ChipCell>("chip");
        view->registerSupplementaryView<UICollectionReusableView>(UICollectionView::elementKindSectionHeader, "edge");
        view->registerSupplementaryView<UICollectionReusableView>(UICollectionView::elementKindSectionFooter, "edge");
        view->setCollectionViewLayout(layout);
        view->setDataSource(items);
        view->setDelegate(items);
    }
    std::string frameOfItem(int section, int item) const {
        // The layout answers null for an item it does not have, which becomes "none" and lets a
        // test check where the items end.
        const auto attributes = layout->layoutAttributesForItem({section, item});
        return attributes ? toString(attributes->frame) : "none";
    }
};

struct FlowCase {
    const char* name;
    CGRect frame;
    std::function<void(Fixture&)> setUp;
    // Frames of the items of section 0, in order, then the content size.
    std::vector<std::string> frames;
    CGSize contentSize;
};

// In a view 320 wide this leaves lines of 290 points, from 15 to 305.
void setInsets(UICollectionViewFlowLayout& layout) { layout.sectionInset = {10, 15, 10, 15}; }

TEST(FlowLayoutTest, PlacesItemsInLines) {
    const FlowCase cases[] = {
        {"full lines spread to both edges, the last keeps the minimum spacing",
         {0, 0, 320, 500},
         [](Fixture& f) {
             // Three items of 80 fit in 290, four do not. The 50 points left over make two gaps of
             // 25, so items start at 15, 120 and 225. The last line keeps the default gap of 10
             // and starts its second item at 15 + 80 + 10 = 105. Its top is 10 + 40 + 10 = 60, and
             // the content ends at 60 + 40 + 10 = 110.
             setInsets(*f.layout);
             f.layout->itemSize = {80, 40};
             f.items->lengths = {std::vector<CGFloat>(5, 10)};
         },
         {rect(15, 10, 80, 40), rect(120, 10, 80, 40), rect(225, 10, 80, 40), rect(15, 60, 80, 40), rect(105, 60, 80, 40)},
         {320, 110}},
        {"line and inter-item spacing",
         {0, 0, 320, 500},
         [](Fixture& f) {
             // Three items with gaps of at least 20 need 310 of 320. The spare 10 widens the gaps
             // to 25, giving 0, 115 and 230, while the last line keeps 20 and puts its second item
             // at 110.
             f.layout->itemSize = {90, 30};
             f.layout->minimumInteritemSpacing = 20;
             f.layout->minimumLineSpacing = 5;
             f.items->lengths = {std::vector<CGFloat>(5, 10)};
         },
         {rect(0, 0, 90, 30), rect(115, 0, 90, 30), rect(230, 0, 90, 30), rect(0, 35, 90, 30), rect(110, 35, 90, 30)},
         {320, 65}},
        {"a lone item of a line is centred; the last line of several starts at the edge",
         {0, 0, 320, 500},
         [](Fixture& f) {
             setInsets(*f.layout);
             f.items->delegateSizes = true;
             // Two items of 200 do not share 290 points, so each gets a line. The first is centred
             // at 15 + (290 - 200) / 2 = 60; the second is alone too, but on the last of several
             // lines, and starts at 15.
             f.items->sizes = {{{200, 30}, {200, 30}}};
         },
         {rect(60, 10, 200, 30), rect(15, 50, 200, 30)},
         {320, 90}},
        {"items of different heights are centred in their line",
         {0, 0, 320, 500},
         [](Fixture& f) {
             setInsets(*f.layout);
             f.items->delegateSizes = true;
             // The line is as tall as its tallest item, 40, so the shorter one starts at 10 + (40
             // - 20) / 2 = 20.
             f.items->sizes = {{{100, 20}, {100, 40}}};
         },
         {rect(15, 20, 100, 20), rect(125, 10, 100, 40)},
         {320, 60}},
        {"header and footer span the width around the insets",
         {0, 0, 320, 500},
         [](Fixture& f) {
             setInsets(*f.layout);
             // Only the height of the reference size counts when scrolling vertically. Down the
             // section: header to 50, inset to 60, item to 100, inset to 110, footer to 140. The
             // only line of the section holds one item, which is centred at 15 + (290 - 80) / 2 =
             // 120.
             f.layout->headerReferenceSize = {0, 50};
             f.layout->footerReferenceSize = {0, 30};
             f.items->delegateSizes = true;
             f.items->sizes = {{{80, 40}}};
         },
         {rect(120, 60, 80, 40)},
         {320, 140}},
        {"the content inset narrows the lines",
         {0, 0, 320, 500},
         [](Fixture& f) {
             // Lines are 320 - 40 = 280 wide, and so is the content. Three items of 80 leave 40
             // points, two gaps of 20. Frames are in content coordinates, so the first starts at 0
             // and not at 20.
             f.view->setContentInset({0, 20, 0, 20});
             f.layout->itemSize = {80, 30};
             f.items->lengths = {std::vector<CGFloat>(4, 10)};
         },
         {rect(0, 0, 80, 30), rect(100, 0, 80, 30), rect(200, 0, 80, 30), rect(0, 40, 80, 30)},
         {280, 70}},
        {"scrolling horizontally fills columns from the top",
         {0, 0, 320, 200},
         [](Fixture& f) {
             setInsets(*f.layout);
             // The roles of the axes swap. A column has 200 - 20 = 180 points, room for two items
             // of 80 with a gap of 20, at 10 and 110; the last column keeps the gap of 10, so its
             // second item is at 100. The line spacing of 20 now separates columns, the second one
             // starting at 15 + 60 + 20 = 95.
             f.layout->scrollDirection = UICollectionViewFlowLayout::ScrollDirection::horizontal;
             f.layout->itemSize = {60, 80};
             f.layout->minimumLineSpacing = 20;
             f.items->lengths = {std::vector<CGFloat>(4, 10)};
         },
         {rect(15, 10, 60, 80), rect(15, 110, 60, 80), rect(95, 10, 60, 80), rect(95, 100, 60, 80)},
         {170, 200}},
        {"cells size themselves to their content",
         {0, 0, 320, 500},
         [](Fixture& f) {
             setInsets(*f.layout);
             f.layout->estimatedItemSize = UICollectionViewFlowLayout::automaticSize;
             // A chip is its length plus 8 points on both sides, so 50, 80 and 60 become 66, 96
             // and 76 wide. They start at 15, 91 and 197, with the minimum gap of 10 because this
             // is the last line.
             f.items->lengths = {{50, 80, 60}};
         },
         {rect(15, 10, 66, 36), rect(91, 10, 96, 36), rect(197, 10, 76, 36)},
         {320, 56}},
        {"a self-sizing cell wider than a line wraps at its width",
         {0, 0, 320, 500},
         [](Fixture& f) {
             setInsets(*f.layout);
             f.layout->estimatedItemSize = {100, 30};
             // The chip would need 416 points and is held to 290, which leaves 274 for its text. A
             // length of 400 then takes two lines, and the height grows from 36 to 56.
             f.items->lengths = {{400}};
         },
         {rect(15, 10, 290, 56)},
         {320, 76}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.frame);
        c.setUp(f);
        // The data source was set while the items were still empty, so the view has to be told to
        // ask again.
        f.view->reloadData();
        f.view->layoutIfNeeded();
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(f.frameOfItem(0, int(i)), c.frames[i]);
        }
        // One index past the expected frames must have no attributes, so a surplus item fails too.
        EXPECT_EQ(f.frameOfItem(0, int(c.frames.size())), "none");
        EXPECT_EQ(toString(f.view->contentSize()), toString(c.contentSize));
    }
}

TEST(FlowLayoutTest, SectionsFollowEachOtherWithTheirSupplementaryViews) {
    Fixture f({0, 0, 320, 500});
    setInsets(*f.layout);
    f.layout->headerReferenceSize = {0, 50};
    f.layout->footerReferenceSize = {0, 30};
    f.items->delegateSizes = true;
    f.items->sizes = {{{80, 40}}, {{80, 40}}};
    f.view->layoutIfNeeded();

    const auto header = f.layout->layoutAttributesForSupplementaryView(UICollectionView::elementKindSectionHeader, {1, 0});
    const auto footer = f.layout->layoutAttributesForSupplementaryView(UICollectionView::elementKindSectionFooter, {0, 0});
    ASSERT_TRUE(header && footer);
    // A section is 50 + 10 + 40 + 10 + 30 = 140 points tall. The second header therefore starts at
    // 140 and the second item at 140 + 50 + 10 = 200, while the first footer starts at 110.
    EXPECT_EQ(toString(header->frame), rect(0, 140, 320, 50));
    EXPECT_EQ(toString(footer->frame), rect(0, 110, 320, 30));
    EXPECT_EQ(f.frameOfItem(1, 0), rect(120, 200, 80, 40));

    // Only what meets the rectangle, in section order; touching its edge is not meeting it.
    std::vector<std::string> met;
    // The rectangle spans 90 to 140. The first item, 60 to 100, and the first footer, 110 to 140,
    // meet it; the second header begins exactly at 140 and is left out.
    for (const auto& attributes : f.layout->layoutAttributesForElements({0, 90, 320, 50}))
        met.push_back(attributes->representedElementKind.value_or("cell") + " " + toString(attributes->indexPath));
    EXPECT_EQ(met, (std::vector<std::string>{"cell " + toString(IndexPath{0, 0}),
                                             UICollectionView::elementKindSectionFooter + " " + toString(IndexPath{0, 0})}));

    // Answers are copies: changing one leaves the layout as it was.
    f.layout->layoutAttributesForItem({0, 0})->frame = {};
    EXPECT_EQ(f.frameOfItem(0, 0), rect(120, 60, 80, 40));
}

TEST(FlowLayoutTest, AChangedCellIsTheOnlyOneMeasuredAgain) {
    Fixture f({0, 0, 320, 500});
    f.layout->estimatedItemSize = UICollectionViewFlowLayout::automaticSize;
    // Each chip is 40 + 16 = 56 wide, and five of them with gaps of 10 fill 320 exactly. The item
    // at index 4 is thus the last of the first line, at 4 * 66 = 264.
    f.items->lengths = {std::vector<CGFloat>(30, 40)};
    f.view->layoutIfNeeded();
    EXPECT_EQ(f.frameOfItem(0, 4), rect(264, 0, 56, 36));

    // The count is static and shared by all chips, so it is cleared once the first layout has done
    // its measuring.
    ChipCell::measured = 0;
    // The chip becomes 136 wide and no longer fits after the four before it, so it opens the
    // second line at 36 + 10 = 46. The items after it move as well, yet must not be measured
    // again.
    f.items->lengths[0][4] = 120;
    f.view->reloadItems({{0, 4}});
    f.view->layoutIfNeeded();
    EXPECT_EQ(ChipCell::measured, 1);
    EXPECT_EQ(f.frameOfItem(0, 4), rect(0, 46, 136, 36));
}

}  // namespace
