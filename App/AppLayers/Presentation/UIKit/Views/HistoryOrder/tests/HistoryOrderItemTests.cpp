/*
 * Checks the block's texts, the distances between its rows and its reuse, with the block laid out
 * inside a window. The fixture attaches an empty block, each test configures it with order() or a
 * smaller item, and tests that read frames call layout() first. A last test compares the whole
 * window with a stored picture.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/HistoryOrder/HistoryOrderItem.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using OrderItem = HistoryOrderItem::Item;

// The last value is long on purpose: it has to wrap for the height check to mean anything.
OrderItem order() {
    return OrderItem{.number = "Заказ № 5001",
                     .titleValues = {{"Статус", "Отгружен"},
                                     {"Дата отгрузки", "05 марта 2024"},
                                     {"Адрес доставки",
                                      "Москва, ул. Строителей, д. 12, корп. 3, подъезд 2, въезд со стороны двора"}}};
}

class HistoryOrderItemTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(block);
        // No bottom or height is set, so the measured height comes from the block's own
        // constraints.
        block->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().right().equalToSuperview(); });
    }
    // Gives null if the row at that index is not an ItemView.
    std::shared_ptr<HistoryOrderItem::ItemView> pair(std::size_t index) const {
        return std::dynamic_pointer_cast<HistoryOrderItem::ItemView>(block->itemsStack()->arrangedSubviews().at(index));
    }

    std::shared_ptr<HistoryOrderItem> block = HistoryOrderItem::create();
};

TEST_F(HistoryOrderItemTest, PairsUnderTheHeading) {
    block->configure(order());
    layout();
    EXPECT_EQ(block->lblTitle()->text(), "Заказ № 5001");
    ASSERT_EQ(block->itemsStack()->arrangedSubviews().size(), 3u);
    EXPECT_EQ(pair(2)->lblTitle()->text(), "Адрес доставки");
    // One line in the 17 point value font stays under 25, so a greater height means at least two
    // lines.
    EXPECT_GT(pair(2)->lblValue()->frame().height(), 25) << "a long value wraps";
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pair(i)->lblValue()->frame().minY(), pair(i)->lblTitle()->frame().maxY() + 6, 0.34);
        if (i > 0) {
            EXPECT_NEAR(pair(i)->frame().minY(), pair(i - 1)->frame().maxY() + 20, 0.34);
        }
    }
}

TEST_F(HistoryOrderItemTest, ConfiguringAgainReplacesThePairs) {
    block->configure(order());
    block->configure(OrderItem{.number = "Заказ № 5002", .titleValues = {{"Статус", "Новый"}}});
    ASSERT_EQ(block->itemsStack()->arrangedSubviews().size(), 1u);
    EXPECT_EQ(pair(0)->lblValue()->text(), "Новый");

    block->configure(OrderItem{.number = "Заказ № 5003", .titleValues = {}});
    layout();
    EXPECT_TRUE(block->itemsStack()->arrangedSubviews().empty());
    // With no pairs the stack has no height, which leaves the heading, the 20 above the stack and
    // the 20 below it.
    EXPECT_NEAR(block->frame().height(), block->lblTitle()->frame().maxY() + 20 + 20, 0.34);
}

TEST_F(HistoryOrderItemTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 300});
    block->configure(order());
    EXPECT_SCREENSHOT(*window, "history-order", 2);
}

}  // namespace
