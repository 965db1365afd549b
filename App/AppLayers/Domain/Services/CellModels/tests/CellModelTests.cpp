/*
 * Checks how cell models become cells and how their strings steer animated updates. Small models
 * defined here are dequeued through RxDataSource into a real table or collection, and the tests
 * read back identifiers, label texts and fill counts. The update test goes further: it gives the
 * table a data source, sets sections twice and compares the recorded list updates. Sections and
 * animation presets are checked without any view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedCollectionCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "platform/uikit/lists/UICollectionViewFlowLayout.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/views/UIImageView.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::CGRect;
using uikit::IndexPath;
using uikit::ListUpdate;
using uikit::RowAnimation;
using uikit::UILabel;

namespace {

// A row that shows its text in a label; its content identity is the text.
class TextRow final : public AssociatedTableCellModel<UILabel> {
public:
    TextRow(std::string id, std::string text, std::optional<std::string> suffix = std::nullopt)
        : id_(std::move(id)), text_(std::move(text)), suffix_(std::move(suffix)) {}

    std::string identity() const override { return id_; }
    std::string contentIdentity() const override { return text_; }
    std::optional<std::string> reuseIdentifierSuffix() const override { return suffix_; }
    using AssociatedTableCellModel::configure;
    // This override alone would hide the base overload that takes a UIView; the using-declaration
    // above keeps both callable on a TextRow.
    void configure(Cell& cell) const override {
        cell.cargoView()->setText(text_);
        ++fills;
    }

    // Mutable because `configure` is const. Only the typed overload counts, so 0 means that no
    // cell of the right class reached this model.
    mutable int fills = 0;

private:
    std::string id_;
    std::string text_;
    std::optional<std::string> suffix_;
};

// A row of another cargo view: its cells must never be shared with TextRow's.
class PictureRow final : public AssociatedTableCellModel<uikit::UIImageView> {
public:
    std::string identity() const override { return "picture"; }
    std::string contentIdentity() const override { return "picture"; }
    using AssociatedTableCellModel::configure;
    void configure(Cell&) const override {}
};

// One string serves as text, identity and content identity, so a tile with a new text is another
// item, not a changed one.
class Tile final : public AssociatedCollectionCellModel<UILabel> {
public:
    explicit Tile(std::string text) : text_(std::move(text)) {}
    std::string identity() const override { return text_; }
    std::string contentIdentity() const override { return text_; }
    using AssociatedCollectionCellModel::configure;
    void configure(Cell& cell) const override { cell.cargoView()->setText(text_); }

private:
    std::string text_;
};

// Each call makes a new model object, so two rows can be equal only through their strings, not
// through a shared pointer.
RxCellModel row(std::string id, std::string text) { return RxCellModel{std::make_shared<TextRow>(id, text)}; }

class CellModelTest : public ::testing::Test {
protected:
    // Both views exist by now, since members are initialised before the constructor body runs.
    CellModelTest() { window->addSubview(table); }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(CGRect{0, 0, 320, 600});
    std::shared_ptr<uikit::UITableView> table = uikit::UITableView::create(CGRect{0, 0, 320, 600});
};

// The cell type depends on the cargo view, so a label row and a picture row have different class
// names and can't take each other's cells from the reuse pool.
TEST_F(CellModelTest, EachContainerSpecialisationHasItsOwnReuseIdentifier) {
    const TextRow text("a", "first");
    const PictureRow picture;
    auto textCell = RxDataSource::dequeueTableCell(*table, {0, 0}, text);
    auto pictureCell = RxDataSource::dequeueTableCell(*table, {0, 1}, picture);

    EXPECT_NE(textCell->reuseIdentifier(), pictureCell->reuseIdentifier());
    EXPECT_EQ(textCell->reuseIdentifier(), text.tableCellType().name());
    EXPECT_NE(dynamic_cast<TextRow::Cell*>(textCell.get()), nullptr);
    EXPECT_NE(dynamic_cast<PictureRow::Cell*>(pictureCell.get()), nullptr);
    // The fixture makes a new table for each test, so the count covers just the two dequeues
    // above.
    EXPECT_EQ(registeredIdentifiers(*table).size(), 2u);
}

TEST_F(CellModelTest, SuffixIsAppendedToTheClassName) {
    const TextRow plain("a", "first");
    const TextRow suffixed("b", "second", "Large");
    auto plainCell = RxDataSource::dequeueTableCell(*table, {0, 0}, plain);
    auto suffixedCell = RxDataSource::dequeueTableCell(*table, {0, 1}, suffixed);

    EXPECT_EQ(plainCell->reuseIdentifier(), plain.tableCellType().name());
    // Both rows have the same cell class, so the plain row's class name is the expected prefix;
    // "Large" follows it with no separator.
    EXPECT_EQ(suffixedCell->reuseIdentifier(), plain.tableCellType().name() + "Large");
}

TEST_F(CellModelTest, DequeueFillsTheCellThenRunsTheExtraStep) {
    const TextRow text("a", "first");
    std::vector<std::string> steps;
    auto cell = RxDataSource::dequeueTableCell(
        *table, {0, 3}, text, [&](const BaseCellModel& model, IndexPath indexPath, uikit::UITableViewCell& filled) {
            // Reads the label rather than the model, so "first" appears in the step only if the
            // model filled the cell before this ran. The reference cast throws if the cell has
            // another class.
            steps.push_back(model.identity() + " at " + std::to_string(indexPath.row) + " shows " +
                            dynamic_cast<TextRow::Cell&>(filled).cargoView()->text().value_or(""));
        });

    EXPECT_EQ(text.fills, 1);
    // Row 3 of the index path gives "a at 3", and a single entry shows that the extra step ran
    // once.
    EXPECT_EQ(steps, std::vector<std::string>{"a at 3 shows first"});
}

TEST_F(CellModelTest, CellOfAnotherClassIsLeftUntouched) {
    const TextRow text("a", "first");
    const PictureRow picture;
    auto pictureCell = RxDataSource::dequeueTableCell(*table, {0, 0}, picture);

    // Goes through the base class, as RxDataSource does. The dynamic_cast to TextRow's cell gives
    // null for a picture cell, so the typed overload is not reached and `fills` stays 0.
    static_cast<const BaseCellModel&>(text).configure(*pictureCell);

    EXPECT_EQ(text.fills, 0);
}

TEST_F(CellModelTest, CollectionModelsDequeueTheirContainerItem) {
    auto layout = uikit::UICollectionViewFlowLayout::create();
    auto collection = uikit::UICollectionView::create(CGRect{0, 0, 320, 600}, layout);
    const Tile tile("chip");

    auto cell = RxDataSource::dequeueCollectionCell(*collection, {0, 0}, tile);

    const auto typed = dynamic_cast<Tile::Cell*>(cell.get());
    // Stops the test on a null cast, because the next line dereferences the pointer.
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->cargoView()->text(), "chip");
}

// Needs no table or collection, since asking for the cell class is enough to stop the program.
// EXPECT_DEATH runs each call in a child process and matches its error output, so the test itself
// goes on.
TEST(CellModelDeathTest, ModelInTheWrongKindOfListStopsTheProgram) {
    const TextRow text("a", "first");
    const Tile tile("chip");
    EXPECT_DEATH(text.collectionCellType(),
                 "Try to using UITable layout into Collection View. Change AssociatedTableCellModel to "
                 "AssociatedCollectionCellModel");
    EXPECT_DEATH(tile.tableCellType(),
                 "Try to using UICollection layout into Table View. Change AssociatedCollectionCellModel to "
                 "AssociatedTableCellModel");
}

// Animated updates compare the two strings of each row: only a changed content identity reloads a row.
TEST_F(CellModelTest, UpdatesReloadOnlyRowsWhoseContentChanged) {
    struct Case {
        const char* name;
        std::vector<RxCellModel> after;
        std::vector<ListUpdate> expected;
    };
    // Every case starts from rows a "one" and b "two". Unchanged strings give no update even
    // though the models are new; b going from "two" to "two!" keeps its identity but not its
    // content, so {0, 1} reloads; c has an unknown identity, so it is inserted at {0, 2}.
    const std::vector<Case> cases = {
        {"same strings, new model objects", {row("a", "one"), row("b", "two")}, {}},
        {"changed content of the second row",
         {row("a", "one"), row("b", "two!")},
         {{.kind = ListUpdate::Kind::reloadItems, .indexPaths = {{0, 1}}, .animation = RowAnimation::fade}}},
        {"new row", {row("a", "one"), row("b", "two"), row("c", "three")},
         {{.kind = ListUpdate::Kind::insertItems, .indexPaths = {{0, 2}}, .animation = RowAnimation::fade}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one table, so each brings its own data source and does not start from
        // the rows of the case before.
        auto dataSource = std::make_shared<RxTableViewDataSource>(
            RxDataSource::fadeAnimation(),
            [](RxTableViewDataSource&, uikit::UITableView& tableView, IndexPath indexPath, const RxCellModel& item) {
                return RxDataSource::dequeueTableCell(tableView, indexPath, *item.model);
            });
        table->setDataSource(dataSource);
        const RxSectionModel section{.items = {row("a", "one"), row("b", "two")}, .title = "", .identity = "rows"};
        // Sets the starting rows and lays them out, so that the second call has something to be
        // compared with.
        dataSource->setSections(*table, {section});
        table->layoutIfNeeded();

        // `withItems` keeps the section identity "rows", so the change is one of rows inside a
        // section and not of one section replaced by another.
        dataSource->setSections(*table, {section.withItems(c.after)});
        table->layoutIfNeeded();

        // The fade in the expected updates comes from the configuration given to the data source
        // above.
        EXPECT_EQ(table->lastUpdates(), c.expected);
        std::vector<std::string> shown;
        for (const auto& cell : table->visibleCells())
            shown.push_back(dynamic_cast<TextRow::Cell&>(*cell).cargoView()->text().value_or(""));
        std::vector<std::string> expectedTexts;
        // A TextRow's content identity is also its label text, so it serves as the expected text:
        // "one" and "two!" in the second case. This catches a reload that is recorded but leaves
        // the old text on screen.
        for (const auto& item : c.after) expectedTexts.push_back(item.model->contentIdentity());
        EXPECT_EQ(shown, expectedTexts);
    }
}

TEST(RxSectionModelTest, SectionWithNewItemsKeepsTitleAndIdentity) {
    const RxSectionModel section{.items = {row("a", "one")}, .title = "Товары", .identity = "products"};
    const auto next = section.withItems({row("b", "two"), row("c", "three")});
    EXPECT_EQ(next.title, "Товары");
    EXPECT_EQ(next.identity, "products");
    // Stops on a wrong count, because items[0] below would be out of range in an empty vector.
    ASSERT_EQ(next.items.size(), 2u);
    EXPECT_EQ(next.items[0].identity(), "b");
}

TEST(RxDataSourceTest, PresetsAnimateEveryKindOfChangeAlike) {
    struct Case {
        const char* name;
        // Holds a copy, so the checks cannot alter the shared preset.
        uikit::AnimationConfiguration configuration;
        RowAnimation expected;
        // Pins the number behind each enum value, so renumbering the enum fails here even if the
        // names still match.
        int rawValue;
    };
    const std::vector<Case> cases = {
        {"automatic", RxDataSource::automaticAnimation(), RowAnimation::automatic, 100},
        {"fade", RxDataSource::fadeAnimation(), RowAnimation::fade, 0},
        {"none", RxDataSource::noAnimation(), RowAnimation::none, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.configuration.insertAnimation, c.expected);
        EXPECT_EQ(c.configuration.reloadAnimation, c.expected);
        EXPECT_EQ(c.configuration.deleteAnimation, c.expected);
        EXPECT_EQ(static_cast<int>(c.expected), c.rawValue);
    }
}

}  // namespace
