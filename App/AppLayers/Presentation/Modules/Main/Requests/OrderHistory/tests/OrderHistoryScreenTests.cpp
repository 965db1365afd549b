/*
 * Checks the order history from the module input to the texts on screen. The fixture builds the
 * screen through its configurator, feeds a list and pushes the controller; the test then reads the
 * arranged views back as plain strings. Comparing strings covers the mapping in the view model and
 * the rendering in the controller at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestScreenTestCase.h"

namespace {

using corvel::HistoryOrder;

class OrderHistoryScreenTest : public RequestScreenTestCase {
protected:
    // The list goes in before the push, as in the flow, so this also covers replay: the value must
    // survive until the view loads and binds.
    void open(const std::vector<HistoryOrder>& history) {
        auto configured = OrderHistoryConfigurator::configure();
        module = configured.module;
        controller = configured.controller;
        module->moduleInput().history.accept(history);
        navigation->pushViewController(controller, false);
        view = controller->customView();
        // Runs before the texts are read; the later lists in the test are followed by the same
        // call.
        settle();
    }
    // Each block as its number followed by its lines, "title: value".
    std::vector<std::vector<std::string>> blocks() const {
        std::vector<std::vector<std::string>> texts;
        for (const auto& arranged : view->stvContent()->arrangedSubviews()) {
            const auto block = std::dynamic_pointer_cast<HistoryOrderItem>(arranged);
            // The number comes first, so an order without history yields a single line, as with
            // {"З-1/2"}. A missing text reads as an empty string.
            std::vector<std::string> lines{block->lblTitle()->text().value_or("")};
            for (const auto& row : block->itemsStack()->arrangedSubviews()) {
                const auto line = std::dynamic_pointer_cast<HistoryOrderItem::ItemView>(row);
                lines.push_back(line->lblTitle()->text().value_or("") + ": " + line->lblValue()->text().value_or(""));
            }
            texts.push_back(lines);
        }
        return texts;
    }

    std::shared_ptr<OrderHistoryModuleProtocol> module;
    std::shared_ptr<OrderHistoryViewController> controller;
    std::shared_ptr<OrderHistoryView> view;
};

// Covers three lists in a row: two orders, one order, none.
TEST_F(OrderHistoryScreenTest, BlocksKeepTheOrderReceivedAndALaterListReplacesThem) {
    // The entries are given newest first and expected back that way, so any sorting on the path
    // would fail the test. The second order has no entries and must still get its block.
    open({{.numberOrder = "З-1/1",
           .history = {{.title = "05 марта 2021, 15:00", .value = "Заказ создан"},
                       {.title = "04 марта 2021, 10:00", .value = "Заказ подтверждён"}}},
          {.numberOrder = "З-1/2", .history = {}}});
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "История заказа");
    EXPECT_EQ(blocks(), (std::vector<std::vector<std::string>>{
                            {"З-1/1", "05 марта 2021, 15:00: Заказ создан", "04 марта 2021, 10:00: Заказ подтверждён"},
                            {"З-1/2"}}));

    // Expecting exactly one block proves that the two earlier ones were removed and not just
    // pushed down.
    module->moduleInput().history.accept({{.numberOrder = "З-2/1", .history = {}}});
    settle();
    EXPECT_EQ(blocks(), (std::vector<std::vector<std::string>>{{"З-2/1"}}));

    // An empty list must get through the optional filtering and clear the stack.
    module->moduleInput().history.accept({});
    settle();
    EXPECT_TRUE(blocks().empty());
}

}  // namespace
