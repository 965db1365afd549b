/*
 * Checks that the transaction row shows its texts untouched and that its gaps do not depend on
 * them. Most rows go through addRow(), which fills, constrains and lays out in one go, so frames
 * can be read as soon as it returns.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/TransactionView/TransactionView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using TransactionModel = TransactionView::Model;

// A typical payment: no card number, and a line break inside the description that has to survive
// unchanged.
TransactionModel payment() {
    return TransactionModel{.price = "1500.00 Р",
                            .cardPan = "",
                            .description = "Заявка № 100234\nЗаказ № 5001",
                            .date = "05 мар. 2024, 14:30"};
}

class TransactionViewTest : public KitTestCase {
protected:
    // Ties the row at the top and the sides but not at the bottom, so the measured height is the
    // one its content asks for.
    std::shared_ptr<TransactionView> addRow(const TransactionModel& model, uikit::CGFloat top) {
        const auto row = TransactionView::create();
        row->setModel(model);
        window->addSubview(row);
        row->makeConstraints([top](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(top);
            make.left().right().equalToSuperview().inset(20);
        });
        layout();
        return row;
    }
};

TEST_F(TransactionViewTest, ShowsItsFourTextsAsGiven) {
    const auto row = addRow(payment(), 0);
    EXPECT_EQ(row->lblPrice()->text(), "1500.00 Р");
    EXPECT_EQ(row->lblCardPan()->text(), "");
    EXPECT_EQ(row->lblDescription()->text(), "Заявка № 100234\nЗаказ № 5001");
    EXPECT_EQ(row->lblDate()->text(), "05 мар. 2024, 14:30");
    EXPECT_TRUE(row->imgCardIcon()->isHidden());
    EXPECT_EQ(row->lblDescription()->numberOfLines(), 0);

    // An empty model must leave the labels alone, whereas the next full model overwrites all of
    // them, and its empty date wipes the earlier one.
    row->setModel(std::nullopt);
    EXPECT_EQ(row->lblPrice()->text(), "1500.00 Р") << "no model leaves the labels";
    row->setModel(
        TransactionModel{.price = "-0.05 Р", .cardPan = "**** 4242", .description = "Заявка № 7", .date = ""});
    EXPECT_EQ(row->lblPrice()->text(), "-0.05 Р") << "a refund is shown as the list writes it";
    EXPECT_EQ(row->lblCardPan()->text(), "**** 4242");
    EXPECT_EQ(row->lblDate()->text(), "");
}

// With an empty date both gaps of 12 remain. If the description ends at 60, the date label starts
// at 72, and the hairline's wrapper starts 12 below that label's end, however low the label is.
TEST_F(TransactionViewTest, GapsStayWithAnEmptyDate) {
    TransactionModel model = payment();
    model.date = "";
    const auto row = addRow(model, 0);
    const auto dateTop = row->lblDate()->frame().minY();
    EXPECT_NEAR(dateTop, row->lblDescription()->frame().maxY() + 12, 0.34);
    EXPECT_NEAR(row->wrapSeparator()->frame().minY(), row->lblDate()->frame().maxY() + 12, 0.34);
    // The wrapper is the last item of the stack, so its lower edge is the row's height and nothing
    // is added below it.
    EXPECT_NEAR(row->frame().height(), row->wrapSeparator()->frame().maxY(), 0.34);
}

TEST_F(TransactionViewTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 260});
    const auto first = addRow(payment(), 16);
    TransactionModel other{
        .price = "0.05 Р",
        .cardPan = "",
        .description = "Заявка № 100301, оплата частями по договору поставки строительных материалов",
        .date = ""};
    // Built by hand, not with addRow(): its top hangs on the first row's bottom instead of a fixed
    // offset, so the two touch as in a list whatever the first one's height.
    const auto second = TransactionView::create();
    second->setModel(other);
    window->addSubview(second);
    second->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor());
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "transactions", 2);
}

}  // namespace
