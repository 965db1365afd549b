/*
 * Tests list differencing at two levels: the changeset computed from two section lists, and the
 * rows a view shows once the animated data source has applied it. Lists are written as short
 * strings that section() splits into items, and identities() reduces them to what listDifference()
 * matches on, while a callback into the full lists tells it whether a matched item changed. The
 * table cases go through both diff() and applyAndCheck(), so a correct changeset that is applied
 * wrongly still fails. The later tests feed the views from a relay through bindItems() and look at
 * the batch of updates, cell reuse and selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/lists/SectionedAnimatedDataSource.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// "id" or "id:content": items with one identity and different content are the same row, changed.
struct Item {
    std::string text;
    // Without a colon find() gives npos and the whole text is the identity; "b:1" and "b:2" both
    // give "b".
    std::string identity() const { return text.substr(0, text.find(':')); }
    // Compares the whole text, so "b:1" and "b:2" are one identity but unequal, which is what
    // makes a reload.
    bool operator==(const Item&) const = default;
};

struct Section {
    std::string identity;
    std::vector<Item> items;
};

using Sections = std::vector<Section>;

// Splits at single spaces: "a b:1" gives the items "a" and "b:1". An empty string gives a section
// without items, and two spaces in a row would give an item with empty text.
Section section(const std::string& identity, const std::string& items) {
    Section result{identity, {}};
    std::string::size_type start = 0;
    while (start < items.size()) {
        const auto end = items.find(' ', start);
        // For the last item end is npos, and the huge length that results is cut by substr() to
        // what is left.
        result.items.push_back({items.substr(start, end - start)});
        // Needed before the next step: npos + 1 wraps to 0 and the loop would start over without
        // end.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return result;
}

// Keeps every section and item at its index, so that paths into the result are also valid in the
// sections it came from.
std::vector<SectionIdentities> identities(const Sections& sections) {
    std::vector<SectionIdentities> result;
    for (const auto& s : sections) {
        SectionIdentities entry{s.identity, {}};
        for (const auto& item : s.items) entry.items.push_back(item.identity());
        result.push_back(entry);
    }
    return result;
}

// The callback's first path points into the old list and its second into the new one; swapping
// them would compare unrelated items or read past the end.
ListChangeset diff(const Sections& before, const Sections& after) {
    return listDifference(identities(before), identities(after), [&](IndexPath from, IndexPath to) {
        return before[from.section].items[from.row] == after[to.section].items[to.row];
    });
}

class TextCell : public UITableViewCell {
public:
    template <class... Args>
    static std::shared_ptr<TextCell> create(Args&&... args) {
        // Calling new inside the class also works with constructors that are not public, which
        // std::make_shared could not reach.
        return std::shared_ptr<TextCell>(new TextCell(std::forward<Args>(args)...));
    }
    std::string text;

protected:
    using UITableViewCell::UITableViewCell;
};

using DataSource = TableViewSectionedAnimatedDataSource<Section>;

// The duplicate tests leave the expected changeset empty and do not compare it; there only the
// reload flag and the shown rows count.
struct Case {
    const char* name;
    Sections before;
    Sections after;
    ListChangeset expected;
};

// The cases of one test share this table, so each starts from the rows the case before it left
// behind.
class ListDifferenceTest : public ::testing::Test {
protected:
    ListDifferenceTest() {
        // At 20 points a row the table has room for 50, which lets visibleCells() stand for the
        // whole list in applyAndCheck(). Cases must stay short enough for that.
        table->setRowHeight(20);
        table->registerCell<TextCell>("text");
        window->addSubview(table);
    }
    // Applies `before` then `after` through the animated data source and checks that every row shows its item.
    void applyAndCheck(const Case& c) {
        auto dataSource = std::make_shared<DataSource>(
            AnimationConfiguration{RowAnimation::fade, RowAnimation::fade, RowAnimation::fade},
            [](DataSource&, UITableView& tableView, IndexPath path, const Item& item) {
                // The unchecked cast relies on "text" being registered for TextCell in the
                // constructor.
                auto cell = std::static_pointer_cast<TextCell>(tableView.dequeueReusableCell("text", path));
                cell->text = item.text;
                return std::shared_ptr<UITableViewCell>(cell);
            });
        table->setDataSource(dataSource);
        dataSource->setSections(*table, c.before);
        // Puts the first list on show, so that the second one changes existing rows instead of
        // filling an empty table.
        table->layoutIfNeeded();
        dataSource->setSections(*table, c.after);
        std::vector<std::string> expected, shown;
        for (const auto& s : c.after)
            for (const auto& item : s.items) expected.push_back(item.text);
        // Order matters in the comparison, and a row that was kept but not reloaded would still
        // show its old text, such as "b:1" for "b:2".
        for (const auto& cell : table->visibleCells()) shown.push_back(std::static_pointer_cast<TextCell>(cell)->text);
        EXPECT_EQ(shown, expected);
    }

    // Initialised before the constructor body runs, which already uses both the window and the
    // table.
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 320, 1000});
    std::shared_ptr<UITableView> table = UITableView::create(CGRect{0, 0, 320, 1000});
};

// Deletions are positions in the old list and insertions positions in the new one: from "a b c" to
// "a x b c y" rows 1 and 4 are inserted. A row merely pushed along, like b from 1 to 2 there, is
// not a move.
TEST_F(ListDifferenceTest, ChangesetsAndTheirApplication) {
    // Moves pair the old place with the new, in order of the new. From "a b c" to "c:2 a b" they
    // are 2 to 0, 0 to 1 and 1 to 2, and the changed c is listed in reloadedAfterMove at its new
    // row 0. An item that leaves a deleted section is an insertion only, as its old row goes with
    // the section.
    const Case cases[] = {
        {"nothing changed", {section("s", "a b c")}, {section("s", "a b c")}, {}},
        {"insert", {section("s", "a b c")}, {section("s", "a x b c y")}, {.insertedItems = {{0, 1}, {0, 4}}}},
        {"delete", {section("s", "a b c d")}, {section("s", "b d")}, {.deletedItems = {{0, 0}, {0, 2}}}},
        {"reload keeps the position", {section("s", "a b:1 c")}, {section("s", "a b:2 c")}, {.reloadedItems = {{0, 1}}}},
        {"move", {section("s", "a b c d")}, {section("s", "b a c d")}, {.movedItems = {{{0, 1}, {0, 0}}, {{0, 0}, {0, 1}}}}},
        {"move and change", {section("s", "a b c")}, {section("s", "c:2 a b")},
         {.movedItems = {{{0, 2}, {0, 0}}, {{0, 0}, {0, 1}}, {{0, 1}, {0, 2}}}, .reloadedAfterMove = {{0, 0}}}},
        {"delete, insert and reload together", {section("s", "a b:1 c d")}, {section("s", "x b:2 d")},
         {.deletedItems = {{0, 0}, {0, 2}}, .insertedItems = {{0, 0}}, .reloadedItems = {{0, 1}}}},
        {"sections", {section("one", "a b"), section("two", "c")}, {section("two", "c"), section("three", "d")},
         {.deletedSections = {0}, .insertedSections = {1}}},
        {"section move", {section("one", "a"), section("two", "b"), section("three", "c")},
         {section("three", "c"), section("one", "a"), section("two", "b")},
         {.movedSections = {{2, 0}, {0, 1}, {1, 2}}}},
        {"item to another section", {section("one", "a b"), section("two", "c")}, {section("one", "a"), section("two", "b c")},
         {.movedItems = {{{0, 1}, {1, 0}}}}},
        {"from a deleted section", {section("one", "a"), section("two", "b")}, {section("two", "a b")},
         {.deletedSections = {0}, .insertedItems = {{0, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto changes = diff(c.before, c.after);
        EXPECT_EQ(changes.deletedSections, c.expected.deletedSections);
        EXPECT_EQ(changes.insertedSections, c.expected.insertedSections);
        EXPECT_EQ(changes.movedSections, c.expected.movedSections);
        EXPECT_EQ(changes.deletedItems, c.expected.deletedItems);
        EXPECT_EQ(changes.insertedItems, c.expected.insertedItems);
        EXPECT_EQ(changes.movedItems, c.expected.movedItems);
        EXPECT_EQ(changes.reloadedItems, c.expected.reloadedItems);
        EXPECT_EQ(changes.reloadedAfterMove, c.expected.reloadedAfterMove);
        // Checked separately because a full reload would show the same rows and applyAndCheck()
        // would pass.
        EXPECT_FALSE(changes.needsFullReload);
        applyAndCheck(c);
    }
}

// With two items of one identity there is no telling which old row became which new one, so no
// changeset is applied. This holds within a section, across sections and for sections themselves.
TEST_F(ListDifferenceTest, DuplicateIdentitiesReloadEverything) {
    const Case cases[] = {
        {"duplicate items in the new list", {section("s", "a b")}, {section("s", "a b a")}, {}},
        {"duplicate items across sections", {section("s", "a")}, {section("s", "a"), section("t", "a")}, {}},
        {"duplicate sections", {section("s", "a")}, {section("s", "a"), section("s", "b")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(diff(c.before, c.after).needsFullReload);
        applyAndCheck(c);
        // The rows look the same either way; only the empty update list tells a reload from a
        // batch.
        EXPECT_TRUE(table->lastUpdates().empty()) << "reloaded, not updated";
    }
}

TEST_F(ListDifferenceTest, BatchCarriesTheConfiguredAnimations) {
    // The animations are for insertion, reload and deletion in that order, each different so that
    // a mix-up shows.
    auto dataSource = std::make_shared<DataSource>(
        AnimationConfiguration{RowAnimation::none, RowAnimation::automatic, RowAnimation::fade},
        [](DataSource&, UITableView& tableView, IndexPath path, const Item&) { return tableView.dequeueReusableCell("text", path); });
    rx::BehaviorRelay<Sections> relay(Sections{section("s", "a b:1 c")});
    rx::DisposeBag bag;
    // The relay hands over its current value on subscription, so the first list is already set
    // before the layout below.
    bindItems(relay.asObservable(), table, dataSource).disposed(bag);
    table->layoutIfNeeded();
    // Removes a, changes b and adds d, which gives one update of each kind: deletion, insertion,
    // then reload.
    relay.accept({section("s", "b:2 c d")});
    const auto& updates = table->lastUpdates();
    // Stops the test here on a wrong count, since the lines below index the updates.
    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0].kind, ListUpdate::Kind::deleteItems);
    EXPECT_EQ(updates[0].animation, RowAnimation::fade);
    EXPECT_EQ(updates[1].kind, ListUpdate::Kind::insertItems);
    EXPECT_EQ(updates[1].animation, RowAnimation::none);
    EXPECT_EQ(updates[2].kind, ListUpdate::Kind::reloadItems);
    EXPECT_EQ(updates[2].animation, RowAnimation::automatic);
    // Pins the numeric values, so reordering the enumerators fails here.
    EXPECT_EQ(int(RowAnimation::automatic), 100);
    EXPECT_EQ(int(RowAnimation::fade), 0);
    EXPECT_EQ(int(RowAnimation::none), 5);
    const IndexPath third{0, 2};
    EXPECT_EQ((*dataSource)[third].text, "d");
}

// Items in one column of 50-point squares, for the collection tests.
class ColumnLayout : public UICollectionViewLayout {
public:
    static std::shared_ptr<ColumnLayout> create() { return std::shared_ptr<ColumnLayout>(new ColumnLayout()); }

    // Starts from empty frames each time, as it can run again after the items change. The section
    // count is tested before numberOfItems(0), which would otherwise ask about a section that is
    // not there.
    void prepare() override {
        frames.clear();
        const auto view = collectionView();
        for (int i = 0; view && view->numberOfSections() > 0 && i < view->numberOfItems(0); ++i)
            frames.push_back({0, 50.0 * i, 50, 50});
    }
    CGSize collectionViewContentSize() const override { return {50, 50.0 * frames.size()}; }
    LayoutAttributesList layoutAttributesForElements(CGRect rect) const override {
        LayoutAttributesList result;
        // Strict comparisons leave out items that only touch the edge: for 0 to 200 items 0 to 3
        // count, and item 4, starting at 200, does not.
        for (int i = 0; i < int(frames.size()); ++i)
            if (frames[i].maxY() > rect.minY() && frames[i].minY() < rect.maxY()) result.push_back(layoutAttributesForItem({0, i}));
        return result;
    }
    std::shared_ptr<UICollectionViewLayoutAttributes> layoutAttributesForItem(IndexPath path) const override {
        // A row past the end has no attributes. The section is not looked at, since prepare() lays
        // out section 0 only.
        if (path.row >= int(frames.size())) return nullptr;
        auto attributes = UICollectionViewLayoutAttributes::forCell(path);
        attributes->frame = frames[path.row];
        return attributes;
    }
    std::vector<CGRect> frames;

protected:
    ColumnLayout() = default;
};

class LabelCell : public UICollectionViewCell {
public:
    template <class... Args>
    static std::shared_ptr<LabelCell> create(Args&&... args) {
        return std::shared_ptr<LabelCell>(new LabelCell(std::forward<Args>(args)...));
    }
    std::string text;

protected:
    using UICollectionViewCell::UICollectionViewCell;
};

TEST(CollectionViewTest, AnimatedItemsThroughACustomLayout) {
    using CollectionDataSource = CollectionViewSectionedAnimatedDataSource<Section>;
    TestDriver driver;
    auto window = UIWindow::create(CGRect{0, 0, 50, 200});
    window->makeKeyAndVisible();
    auto layout = ColumnLayout::create();
    auto collection = UICollectionView::create(CGRect{0, 0, 50, 200}, layout);
    window->addSubview(collection);
    collection->registerCell<LabelCell>("label");
    auto dataSource = std::make_shared<CollectionDataSource>(
        AnimationConfiguration{}, [](CollectionDataSource&, UICollectionView& view, IndexPath path, const Item& item) {
            auto cell = std::static_pointer_cast<LabelCell>(view.dequeueReusableCell("label", path));
            cell->text = item.text;
            return std::shared_ptr<UICollectionViewCell>(cell);
        });
    rx::BehaviorRelay<Sections> relay(Sections{section("s", "a b c d e f g h")});
    rx::DisposeBag bag;
    bindItems(relay.asObservable(), collection, dataSource).disposed(bag);
    // Four 50-point items fill the 200-point view, while all eight make up the content height of
    // 400.
    EXPECT_EQ(collection->indexPathsForVisibleItems().size(), 4u);
    EXPECT_EQ(collection->contentSize(), (CGSize{50, 400}));
    EXPECT_EQ(layout->collectionView(), collection);

    // Only row 0 is replaced, so b must keep the very same cell object; reloading everything could
    // give it another.
    const auto cellOfB = collection->cellForItem({0, 1});
    relay.accept({section("s", "x b c d e f g h")});
    EXPECT_EQ(collection->cellForItem({0, 1}), cellOfB);
    EXPECT_EQ(std::static_pointer_cast<LabelCell>(collection->cellForItem({0, 0}))->text, "x");

    struct Selection : UICollectionViewDelegate {
        std::vector<IndexPath> selected;
        void didSelectItem(UICollectionView&, IndexPath path) override { selected.push_back(path); }
    };
    auto delegate = std::make_shared<Selection>();
    collection->setDelegate(delegate);
    // Item 6 lies at 300 to 350, below what is first on show, so the driver has to bring it into
    // view.
    driver.select(collection, {0, 6});
    EXPECT_EQ(delegate->selected, (std::vector<IndexPath>{{0, 6}}));
    EXPECT_TRUE(collection->cellForItem({0, 6})->isSelected());
}

}  // namespace
