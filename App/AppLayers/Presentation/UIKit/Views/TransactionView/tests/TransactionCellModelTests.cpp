/*
 * Checks a transaction as a row of a table: how it fills a dequeued cell, how two rows compare,
 * and that it refuses to serve a collection view. The rows come from a helper that fixes all but
 * the id and the price.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/CellModels/RxCellModel.h"
#include "App/AppLayers/Domain/Services/CellModels/RxDataSource.h"
#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionCellModel.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"

namespace {

std::shared_ptr<TransactionCellModel> row(const std::string& id, const std::string& price) {
    return std::make_shared<TransactionCellModel>(TransactionCellModel::Model{
        .id = id, .model = {.price = price, .cardPan = "•• 4417", .description = "Оплата заказа", .date = "12.03.2024"}});
}

class TransactionCellModelTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(table);
    }
    std::shared_ptr<uikit::UITableView> table = uikit::UITableView::create({0, 0, screenWidth, 400});
};

TEST_F(TransactionCellModelTest, FillsItsRowInsideTheListsInsets) {
    auto cell = RxDataSource::dequeueTableCell(*table, {0, 0}, *row("t1", "1 200,00 ₽"));
    // A cast to a reference throws on a wrong type, so a cell of another class fails the test here
    // instead of being misread.
    auto& typed = dynamic_cast<TransactionCellModel::Cell&>(*cell);
    EXPECT_EQ(typed.containerInsets(), (uikit::UIEdgeInsets{.top = 0, .left = 20, .bottom = 32, .right = 20}));
    EXPECT_EQ(typed.cargoView()->lblPrice()->text(), "1 200,00 ₽");

    // A reused cell shows the row that filled it last.
    static_cast<const BaseCellModel&>(*row("t2", "-350,00 ₽")).configure(*cell);
    EXPECT_EQ(typed.cargoView()->lblPrice()->text(), "-350,00 ₽");
}

// Rows compare by id alone. Prices of 1 200 and 1 300 under "t1" are equal, while the same price
// under "t2" is not, so a new text by itself does not mark a row as changed.
TEST_F(TransactionCellModelTest, ATransactionIsOneUnchangedRowWhateverItsTexts) {
    const RxCellModel before{row("t1", "1 200,00 ₽")}, after{row("t1", "1 300,00 ₽")};
    EXPECT_EQ(before.identity(), after.identity());
    EXPECT_TRUE(before == after);
    EXPECT_FALSE(before == (RxCellModel{row("t2", "1 200,00 ₽")}));
}

// The call ends the process, so it runs as a death test, which needs no window or table and hence
// no fixture. The text is matched against the error output.
TEST(TransactionCellModelDeathTest, IsATableRowOnly) {
    EXPECT_DEATH(row("t1", "0,00 ₽")->collectionCellType(), "Try to using UITable layout into Collection View");
}

}  // namespace
