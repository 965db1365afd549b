/*
 * Checks that taps on a list's buttons reach the right binding while the list is rebuilt around
 * them. Each rebuild asks RowOutputs for every row's relay, makes new row models with these
 * relays, ends the rebuild and passes the models to the table. A tap travels from the button
 * through the relay to the subscription made when the row was first bound, which logs the row's
 * current value in `taps`. The tests compare that log after rows stay, change, leave or return.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "App/AppLayers/Domain/Services/CellModels/AssociatedTableCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/RowOutputs.h"
#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Domain/Services/CellModels/RxSectionModel.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

using uikit::CGRect;
using uikit::IndexPath;

namespace {

struct RowTap {
    rx::PublishRelay<rx::Unit> tap;
};

// A row shown as one button whose taps go into the row's relay; its content identity is its title, so a rebuild
// with the same titles keeps every cell.
class ButtonRow final : public AssociatedTableCellModel<uikit::UIButton> {
public:
    ButtonRow(std::string id, std::string title, RowTap output)
        : id_(std::move(id)), title_(std::move(title)), output_(std::move(output)) {}

    std::string identity() const override { return id_; }
    std::string contentIdentity() const override { return title_; }
    using AssociatedTableCellModel::configure;
    void configure(Cell& cell) const override {
        cell.cargoView()->setTitle(title_, uikit::UIControl::State::normal);
        // Drops the binding of the previous fill before the new one is made; otherwise a reused
        // cell would send each tap to the old row's relay as well.
        cell.disposeBag() = rx::DisposeBag();
        uikit::tap(cell.cargoView()).bind(output_.tap).disposed(cell.disposeBag());
    }

private:
    std::string id_;
    std::string title_;
    RowTap output_;
};

// A list screen in miniature: rows of (id, title, what a tap acts on), rebuilt from scratch at every change.
class RowOutputsTest : public ::testing::Test {
protected:
    struct Item {
        std::string id;
        std::string title;
        std::string acted;
    };

    static void SetUpTestSuite() { render::Backend::start(); }
    RowOutputsTest() {
        window->addSubview(table);
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        table->setDataSource(dataSource);
    }

    void TearDown() override { driver.checkEndOfTest(); }

    void show(const std::vector<Item>& items) {
        std::vector<std::shared_ptr<const BaseCellModel>> rows;
        // Asking for the outputs binds a new row, or renews the value of a known one.
        for (const auto& item : items) rows.push_back(std::make_shared<ButtonRow>(item.id, item.title, outputs(item.id, item.acted)));
        // Comes after all rows were asked for. Called before them, it would judge by the previous
        // rebuild and keep a row that has left for one rebuild more.
        outputs.endRebuild();
        dataSource->setSections(*table, {RxSectionModel::makeSingleSection(rows)});
        table->layoutIfNeeded();
        driver.advance(std::chrono::seconds(1));
    }
    std::shared_ptr<uikit::UIButton> buttonAt(int row) {
        // The cell is dereferenced unchecked, so `row` must be one the table has a cell for now.
        return dynamic_cast<ButtonRow::Cell&>(*table->cellForRow(IndexPath{0, row})).cargoView();
    }

    uikit::TestDriver driver;
    std::vector<std::string> taps;
    // Declared after `taps` and so destroyed before it: the bindings go before the vector they
    // write to.
    RowOutputs<RowTap, std::string> outputs{
        [this](const RowTap& output, const rx::BehaviorRelay<std::string>& acted, rx::DisposeBag& bag) {
            output.tap.asObservable()
                .subscribe([this, acted](rx::Unit) { taps.push_back(acted.value()); })
                .disposed(bag);
        }};
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(CGRect{0, 0, 320, 600});
    std::shared_ptr<uikit::UITableView> table = uikit::UITableView::create(CGRect{0, 0, 320, 600});
    std::shared_ptr<RxTableViewDataSource> dataSource = std::make_shared<RxTableViewDataSource>(
        RxDataSource::fadeAnimation(),
        [](RxTableViewDataSource&, uikit::UITableView& view, IndexPath indexPath, const RxCellModel& item) {
            return RxDataSource::dequeueTableCell(view, indexPath, *item.model);
        });
};

TEST_F(RowOutputsTest, AKeptCellAnswersTapsAfterAnyNumberOfRebuilds) {
    show({{"a", "A", "a1"}, {"b", "B", "b1"}, {"c", "C", "c1"}});
    // Held across the rebuilds, to prove that later taps go to the very same button and not to a
    // refilled one.
    const auto keptButton = buttonAt(1);

    show({{"a", "A", "a1"}, {"b", "B", "b1"}});
    show({{"a", "A", "a1"}, {"b", "B", "b1"}});
    ASSERT_EQ(buttonAt(1), keptButton) << "the table kept the cell of the unchanged row";
    driver.tap(keptButton);
    driver.tap(buttonAt(0));

    // One entry for each tap: the rebuilds neither cut the binding nor added a second one.
    EXPECT_EQ(taps, (std::vector<std::string>{"b1", "a1"}));
}

TEST_F(RowOutputsTest, AKeptCellActsOnWhatItsRowStandsForNow) {
    show({{"a", "A", "first"}});
    const auto keptButton = buttonAt(0);

    // The title stays "A", so the cell is not refilled; only the value in the row's relay moves
    // from "first" to "second".
    show({{"a", "A", "second"}});
    ASSERT_EQ(buttonAt(0), keptButton);
    driver.tap(keptButton);

    EXPECT_EQ(taps, std::vector<std::string>{"second"});
}

TEST_F(RowOutputsTest, ARowThatLeavesTheListLetsItsBindingsGo) {
    show({{"a", "A", "a1"}, {"b", "B", "b1"}});
    // Takes a copy of b's relay to use after the row is gone. This counts as asking for b, so a
    // has to be asked for too, or the `endRebuild` below would let it go.
    const RowTap leaving = outputs("b", "b1");
    outputs("a", "a1");
    outputs.endRebuild();

    show({{"a", "A", "a1"}});
    // The rebuild without b erased its entry and the bag in it, so this event finds no subscriber.
    leaving.tap.accept(rx::Unit{});

    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(outputs.size(), 1u);
}

TEST_F(RowOutputsTest, ARowThatComesBackIsBoundAfresh) {
    show({{"a", "A", "a1"}});
    // An empty rebuild asks for no row, so a's entry is erased and the next `show` binds it as a
    // new one, starting at "a2".
    show({});
    show({{"a", "A", "a2"}});
    driver.tap(buttonAt(0));

    EXPECT_EQ(taps, std::vector<std::string>{"a2"}) << "one binding, of the row as shown now";
}

}  // namespace
