/*
 * Tests the request card by itself, built through its configurator and pushed on a navigation
 * controller without the coordinator. One rich completed request feeds the tests, which change
 * single fields of it to reach other states. Taps go to the real buttons, and the results are read
 * from the views, from two screenshots or from the module's outputs, which the tests subscribe to
 * before they tap. The fixture holds strong references to module, controller and view, which
 * matters where the card's release is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestCardFixtures.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace request_card_testing;
using corvel::OrderItemStatus;
using corvel::OrderStatus;

// The amounts agree with the items, which have a quantity of 2 each: the first order is 2 × 45000
// + 2 × 18000 = 126000 and the second is 2 × 32000 = 64000. The orders have two items and one
// item, which gives three rows in the orders tab.
corvel::RequestModel completedRequest() {
    auto first = order("o1", "ЗК-0117",
                       {orderItem("Цемент М500 Д0, мешок 50 кг", 45000, OrderItemStatus::shipped, march5),
                        orderItem("Песок строительный, мешок 40 кг", 18000, OrderItemStatus::shipping, march5)},
                       OrderStatus::payed, 126000);
    // The documents section is fed by order files. These two are the only ones in the request, so
    // two document rows are expected.
    first.files = std::vector<corvel::TitledValue>{{.title = "Счёт на оплату № 117", .value = "f1"},
                                                   {.title = "Товарная накладная № 117", .value = "f2"}};
    first.history = std::vector<corvel::OrderHistoryModel>{{.date = march5, .changes = "Заказ оплачен"}};
    auto second = order("o2", "ЗК-0118", {orderItem("Щебень гранитный 20-40, мешок 50 кг", 32000)},
                        OrderStatus::waitingForPayment, 64000);
    // Shown as the date to pay by on the unpaid order.
    second.paymentDate = march5;
    auto model = request({first, second}, corvel::RequestStatus::completed);
    // The fractional quantity 2.5 comes from parsing text, and the result is dereferenced because
    // parsing can fail.
    model.items = {{.quantity = corvel::Decimal(2), .product = product("p1", "Цемент М500 Д0, мешок 50 кг", 45000)},
                   {.quantity = *corvel::Decimal::parse("2.5"),
                    .product = product("p2", "Песок строительный, мешок 40 кг", 18000)},
                   {.quantity = corvel::Decimal(2), .product = product("p3", "Щебень гранитный 20-40, мешок 50 кг", 32000)}};
    // Sum over the request's own lines: 2 × 45000 + 2.5 × 18000 + 2 × 32000 = 199000. It exceeds
    // the two orders' 190000 by the extra half unit at 18000.
    model.total = 199000;
    model.statusTextColor = "#FFFFFF";
    model.statusBackgroundColor = "#27AE60";
    model.agent = "Иванов Пётр";
    model.deliveryAddress = "Москва, ул. Строителей, 5";
    return model;
}

class RequestInfoScreenTest : public RequestScreenTestCase {
protected:
    // Stores the three parts in the fixture so that a test can drive and inspect them. The card
    // goes on top of the controller the fixture already has, which leaves a screen to return to.
    void open(const corvel::RequestModel& request) {
        auto module = RequestInfoConfigurator::configure(request);
        this->module = module.module;
        controller = module.controller;
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
        settle();
    }
    // Index 0 is the details tab and 1 the orders tab. An index past the last tab throws.
    std::shared_ptr<uikit::UIButton> tab(int index) const {
        const auto& items = view->tabSegment()->stvContent()->arrangedSubviews();
        return std::dynamic_pointer_cast<TabSegmentItemView>(items.at(std::size_t(index)))->btnTab();
    }
    // The row has to be in sight, because the table returns no cell for others and the result is
    // dereferenced. Scroll first when a row may lie below the edge.
    RequestInfoItemView& orderRow(int index) const {
        const auto cell = view->ordersView()->tvOrders()->cellForRow({0, index});
        return *std::dynamic_pointer_cast<ContainerTableViewCell<RequestInfoItemView>>(cell)->cargoView();
    }

    std::shared_ptr<RequestInfoModuleProtocol> module;
    std::shared_ptr<RequestInfoViewController> controller;
    std::shared_ptr<RequestInfoView> view;
    rx::DisposeBag bag;
};

TEST_F(RequestInfoScreenTest, TheDetailsTabShowsProductsDocumentsAndTheRequestButtons) {
    open(completedRequest());
    EXPECT_EQ(view->lblTitleHeaderView()->text(), "Заявка №1024");
    EXPECT_EQ(controller->title(), "Заявка №1024");
    EXPECT_EQ(view->statusView()->title(), "Выполнена");
    EXPECT_FALSE(view->tabSegment()->isHidden());
    EXPECT_FALSE(view->btnOrderHistory()->isHidden());
    const auto& base = *view->baseView();
    // Counts the lines of the request, not the units: the quantities add up to 6.5, while the
    // label says 3.
    EXPECT_EQ(base.lblCountItems()->text(), "3 товара");
    EXPECT_EQ(base.tvProductList()->numberOfRows(0), 3);
    EXPECT_FALSE(base.certificatesContainer()->isHidden());
    EXPECT_FALSE(base.wrapRepeateRequestView()->isHidden());
    EXPECT_FALSE(base.wrapBtnRateRequestView()->isHidden());
    EXPECT_TRUE(base.wrapRateRequestView()->isHidden()) << "no rating yet";

    // The rows become visible once the section has been opened by this tap, so they are collected
    // after the animation had time to finish.
    driver.tap(base.certificatesContainer()->btnSelect());
    settle(std::chrono::milliseconds(400));
    const auto rows = documentRows(*view);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->lblTitle()->text(), "Счёт на оплату № 117");
    EXPECT_SCREENSHOT(*window, "request-card-details");
}

TEST_F(RequestInfoScreenTest, TheOrdersTabShowsEachOrderWithItsStatesAndButtons) {
    open(completedRequest());
    std::vector<std::string> payments;
    module->moduleOutput().payOrder.asObservable()
        .subscribe([&](const std::string& id) { payments.push_back(id); })
        .disposed(bag);
    driver.tap(tab(1));
    settle(std::chrono::milliseconds(400));
    // One row per order item and not per order: two for the first order and one for the second.
    ASSERT_EQ(view->ordersView()->tvOrders()->numberOfRows(0), 3);
    EXPECT_EQ(orderRow(0).lblNumber()->text(), "№ЗК-0117");
    EXPECT_EQ(orderRow(0).lblTitleStatus()->text(), "Оплачена");
    // Row 1 is the last item of the first order, and the order's buttons belong to that row.
    EXPECT_TRUE(orderRow(1).bottomView()->btnRight()->alpha() == 0) << "a paid order has no pay button";
    EXPECT_SCREENSHOT(*window, "request-card-orders");

    const auto& orders = view->ordersView()->tvOrders();
    // The third row may start below the visible part of the table, and without a cell its labels
    // and buttons could not be reached.
    orders->scrollRectToVisible(orders->rectForRow({0, 2}), false);
    settle();
    ASSERT_TRUE(orders->cellForRow({0, 2}));
    EXPECT_EQ(orderRow(2).bottomView()->lblAdditionalInfo()->text(), "Оплатить до 05 марта 2021");
    driver.tap(orderRow(2).bottomView()->btnRight());
    // Comparing the whole list checks both that the tap reported the second order and that it did
    // so once.
    EXPECT_EQ(payments, std::vector<std::string>{"o2"});

    driver.tap(tab(0));
    settle(std::chrono::milliseconds(400));
    EXPECT_EQ(view->baseView()->lblCountItems()->text(), "3 товара");
}

// A reload of the request keeps the rows that did not change; their buttons still act for their order.
TEST_F(RequestInfoScreenTest, AnOrderRowKeptThroughAReloadAsksAboutItsOrder) {
    open(completedRequest());
    std::vector<std::string> questions;
    module->moduleOutput().createQuestion.asObservable()
        .subscribe([&](const std::string& id) { questions.push_back(id); })
        .disposed(bag);
    driver.tap(tab(1));
    settle(std::chrono::milliseconds(400));
    const auto& orders = view->ordersView()->tvOrders();
    // The cell object itself is kept, to tell later whether the table reused the row or built a
    // new one.
    const auto kept = orders->cellForRow({0, 1});
    ASSERT_TRUE(kept);

    auto reloaded = completedRequest();
    // Just the second order changes, so its row must be redrawn while the two rows of the first
    // order stay as they are.
    reloaded.orders->at(1).status = OrderStatus::payed;
    // The reload is answered like a list query, with one request on a last page. The answer must
    // be set before the update is triggered.
    network->answer(halden::Operation::getRequests,
                    corvel::Json{{"items", corvel::Json::array({reloaded.toJson()})}, {"isLastPage", true}});
    module->moduleInput().updateModel.accept(rx::Unit{});
    settle(std::chrono::milliseconds(600));
    ASSERT_EQ(network->callsOf(halden::Operation::getRequests).size(), 1u);
    // Compares pointers: an equal-looking but newly made cell would fail.
    ASSERT_EQ(orders->cellForRow({0, 1}), kept) << "the first order's rows look the same: they stay";
    EXPECT_EQ(orderRow(2).lblTitleStatus()->text(), "Оплачена") << "the second order's row was drawn again";

    driver.tap(orderRow(1).bottomView()->btnLeft());
    // The reload replaced the card's data while the row stayed, so its button must still lead to
    // the first order's id.
    EXPECT_EQ(questions, std::vector<std::string>{"o1"});
}

TEST_F(RequestInfoScreenTest, ARatedRequestShowsItsStarsAndNoRateButton) {
    auto rated = completedRequest();
    rated.rating = 3;
    // Removing the orders hides the tabs, while the rating of 3 swaps the rate button for the
    // stars. The two effects are independent and are checked together.
    rated.orders = std::nullopt;
    open(rated);
    const auto& base = *view->baseView();
    EXPECT_TRUE(view->tabSegment()->isHidden()) << "no orders, no tabs";
    EXPECT_TRUE(base.wrapBtnRateRequestView()->isHidden());
    EXPECT_FALSE(base.wrapRateRequestView()->isHidden());
    EXPECT_EQ(base.rateRequestView()->rating(), 3);
}

TEST_F(RequestInfoScreenTest, ClosingTheCardReleasesItAndTellsTheFlow) {
    open(completedRequest());
    int released = 0;
    module->moduleOutput().deInit.asObservable().subscribe([&](const rx::Unit&) { ++released; }).disposed(bag);
    // Weak pointers are taken while the card is still open. They do not keep it alive and show
    // afterwards whether it is gone.
    std::weak_ptr<RequestInfoViewController> weakController = controller;
    std::weak_ptr<RequestInfoModuleProtocol> weakModule = module;
    driver.tap(view->headerView()->btnBack()->btnAction());
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(navigation->topViewController(), previous);
    // The fixture's own references have to go before the check, otherwise they alone would keep
    // the card alive. Anything still holding on after this, such as a cycle between the view model
    // and its handlers, makes the expectations fail.
    controller.reset();
    view.reset();
    module.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakModule.expired());
    // The farewell event must arrive exactly once. A coordinator can use it to let go of the card.
    EXPECT_EQ(released, 1);
}

}  // namespace
