/*
 * Drives the pre-order flow of the cart tab with taps and typing against a scripted network, from
 * the cart screen to the created request or its refusal. The fixture scripts the cart and the
 * offices, records the coordinator's outputs and starts it, so a test begins on the loaded cart.
 * openPreorder comes first and openOffices after it, because each stores the controller or view
 * the next step uses. Time passes in settle calls, which have to cover both the network delay and
 * the transitions. The tests compare the screens, the body of the creation call and the order of
 * the outputs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/CartCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardView.h"
#include "Corvel/Request/RequestModel.h"
#include "Halden/NetworkServiceError.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapObjectCollection.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Cart;
using halden::Operation;
using namespace cart_testing;
using namespace std::chrono_literals;

// The third office has no coordinates, so the list shows three rows while the map gets two
// placemarks. The row order here is also the placemark order: index 1 is o2 in both.
corvel::Json pickupOffices() {
    corvel::Json items = corvel::Json::array();
    items.push_back(office("o1", "Склад «Северный»", 55.8716, 37.5995).toJson());
    items.push_back(office("o2", "Склад «Южный»", 55.8689, 37.6031).toJson());
    items.push_back(office("o3", "Пункт выдачи без координат", std::nullopt, std::nullopt).toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

corvel::Json requestCreated() {
    corvel::RequestModel request;
    request.id = "req-9";
    request.title = "Заявка З-20031";
    request.regionId = "r1";
    return request.toJson();
}

// The cart tab from its cart screen to the pre-order and the pickup offices, as a customer drives it.
class PreorderScreenTest : public CartScreenTestCase {
protected:
    // The answers and the selected region are in place, and the outputs are subscribed to, before
    // start(), so nothing that starting sets off can miss them.
    PreorderScreenTest() {
        // The total agrees with the line: 12 bags at 45000 make 540000.
        network->answer(Operation::getCart,
                        Cart{.items = {line(product("p1", "Цемент М500", 45000, "меш"), "12")}, .totalPrice = 540000}
                            .toJson());
        network->answer(Operation::getRequestOffices, pickupOffices());
        resolve<AccountService>()->selectedRegionRelay.accept(corvel::Region{.id = "r1", .title = "Москва"});
        coordinator = CartCoordinator::create(navigation);
        // The pairs hold copies of the relays, so the recording relies on a copy passing on what
        // the coordinator emits through the original. The name becomes a std::string inside the
        // capture, so each subscription owns its text.
        for (const auto& [relay, name] : {std::pair{coordinator->output.finish, "finish"},
                                          std::pair{coordinator->output.catalog, "catalog"},
                                          std::pair{coordinator->output.requests, "requests"}})
            relay.asObservable().subscribe([this, name = std::string(name)](rx::Unit) { outputs.push_back(name); })
                .disposed(bag);
        coordinator->start();
        settle(500ms);
    }

    // Expects the cart on top of the stack and leaves preorder and view set for the rest of the
    // test. The ASSERT macros need a void function, so the results go into fields instead of being
    // returned.
    void openPreorder() {
        const auto cart = std::dynamic_pointer_cast<CartViewController>(navigation->topViewController());
        ASSERT_TRUE(cart);
        driver.tap(cart->customView()->btnCreateRequest());
        settle(600ms);
        preorder = std::dynamic_pointer_cast<PreorderDeliveryTypeViewController>(navigation->topViewController());
        ASSERT_TRUE(preorder);
        view = preorder->customView();
    }
    // Needs view from openPreorder. The first wait covers the push, so the controller can be
    // looked up; the delay and the second wait cover the answer with the offices and the layout of
    // the rows.
    void openOffices() {
        driver.tap(view->pickupInfo());
        settle(600ms);
        offices = std::dynamic_pointer_cast<DeliveryAddressListViewController>(navigation->topViewController());
        ASSERT_TRUE(offices);
        settle(network->delay);
        settle(600ms);
    }
    // Serves two different tab bars: on the pre-order screen index 1 is delivery, on the office
    // screen 0 is the list and 1 the map.
    void selectTab(TabSegmentView& tabs, std::size_t index) {
        const auto item = std::dynamic_pointer_cast<TabSegmentItemView>(tabs.stvContent()->arrangedSubviews().at(index));
        driver.tap(item->btnTab());
        settle(400ms);
    }
    // "*" marks the chosen office's row.
    std::vector<std::string> officeRows() {
        std::vector<std::string> rows;
        const auto table = offices->customView()->tvAddressList();
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            const auto cell = std::dynamic_pointer_cast<ContainerTableViewCell<SelectionAddressCardView>>(
                table->cellForRow({0, row}));
            const auto& model = cell->cargoView()->model();
            rows.push_back((model->isSelected ? "*" : "") + model->model.title);
        }
        return rows;
    }
    // Waits for the pop to end but leaves offices set, so a test that checks for the screen's
    // release has to drop that reference itself.
    void back(const std::shared_ptr<HeaderView>& header) {
        driver.tap(header->btnBack());
        settle(600ms);
    }

    std::shared_ptr<CartCoordinator> coordinator;
    std::shared_ptr<PreorderDeliveryTypeViewController> preorder;
    std::shared_ptr<PreorderDeliveryTypeView> view;
    std::shared_ptr<DeliveryAddressListViewController> offices;
    std::vector<std::string> outputs;
    // Declared after outputs, so it is destroyed first and the subscriptions end before the vector
    // they write to goes away.
    rx::DisposeBag bag;
};

// Moves the choice from o1 to o2 on the map, then back to o1 and again to o2 in the list, so list,
// map and card have to share one selection. The final o2 is what the request must carry.
TEST_F(PreorderScreenTest, AnOfficeChosenOnTheMapIsTheOneTheRequestIsPlacedAt) {
    openPreorder();
    EXPECT_TRUE(preorder->hidesBottomBarWhenPushed());
    EXPECT_DOUBLE_EQ(view->wrapPickup()->alpha(), 1);
    EXPECT_FALSE(view->btnRequest()->isEnabled()) << "pickup needs an office";
    EXPECT_DOUBLE_EQ(view->btnRequest()->alpha(), 0.7);
    EXPECT_TRUE(view->officeCard()->isHidden());

    openOffices();
    // The first office is already marked although nothing was tapped yet, and the address card
    // shows it too.
    EXPECT_EQ(officeRows(), (std::vector<std::string>{"*Склад «Северный»", "Склад «Южный»", "Пункт выдачи без координат"}));
    const auto& officeView = *offices->customView();
    const auto& map = *officeView.mapView()->mapWindow()->map();
    ASSERT_EQ(map.mapObjects().placemarks().size(), 2u) << "no placemark for the office without coordinates";
    EXPECT_FALSE(officeView.bottomInfo()->isHidden());
    EXPECT_EQ(officeView.addressCard()->model()->title, "Склад «Северный»");

    selectTab(*officeView.tabSegment(), 1);
    const auto south = map.mapObjects().placemarks()[1];
    // The placemark's frame is worked out in the map view's coordinates, and the tap goes to its
    // centre.
    const auto frame = officeView.mapView()->frameOf(*south);
    driver.tap(officeView.mapView(), {frame.midX(), frame.midY()});
    settle(600ms);
    EXPECT_EQ(map.cameraPosition().target, south->geometry());
    EXPECT_FLOAT_EQ(map.cameraPosition().zoom, 15);
    EXPECT_EQ(officeView.addressCard()->model()->title, "Склад «Южный»");
    EXPECT_SCREENSHOT(*window, "office-map");
    // The map tab is still in front here: the rows are read from the list behind it, which must
    // already have followed the tap.
    EXPECT_EQ(officeRows(), (std::vector<std::string>{"Склад «Северный»", "*Склад «Южный»", "Пункт выдачи без координат"}));

    selectTab(*officeView.tabSegment(), 0);
    driver.select(officeView.tvAddressList(), {0, 0});
    settle(600ms);
    EXPECT_EQ(officeRows().front(), "*Склад «Северный»");
    driver.select(officeView.tvAddressList(), {0, 1});
    settle(600ms);

    // The weak pointer is taken while the screen is alive. After back() has popped it, the
    // fixture's own reference has to go as well before it can expire. officeView refers into this
    // screen and is not used after the reset.
    const std::weak_ptr<DeliveryAddressListViewController> weakOffices = offices;
    back(officeView.headerView());
    offices.reset();
    EXPECT_TRUE(weakOffices.expired());
    EXPECT_FALSE(view->officeCard()->isHidden());
    EXPECT_EQ(view->officeCard()->lblTitle()->text(), "Склад «Южный»");
    EXPECT_TRUE(view->btnRequest()->isEnabled());
    EXPECT_SCREENSHOT(*window, "preorder-pickup");

    network->answer(Operation::createRequest, requestCreated());
    driver.tap(view->btnRequest());
    EXPECT_FALSE(view->isUserInteractionEnabled()) << "the whole screen waits for the creation";
    settle(network->delay);
    settle(600ms);
    const auto bodies = network->callsOf(Operation::createRequest);
    ASSERT_EQ(bodies.size(), 1u);
    // The whole body is compared, so pickup must send the office id and no delivery fields.
    EXPECT_EQ(bodies[0].body, (corvel::Json{{"officeId", "o2"}}));
    ASSERT_TRUE(shownAlert());
    const auto& alert = *shownAlert()->alert();
    EXPECT_EQ(alert.lblTitle()->text(), "Заявка З-20031");
    EXPECT_EQ(alert.lblSubTitle()->text(), "Заявка создана. Менеджер свяжется с вами");
    EXPECT_EQ(alert.btnOk()->title(uikit::UIControl::State::normal), "К ЗАЯВКАМ");
    EXPECT_EQ(alert.btnCancel()->title(uikit::UIControl::State::normal), "В каталог");
    driver.tap(shownAlert()->btnCloseBg());
    settle(400ms);
    ASSERT_TRUE(shownAlert()) << "only a button closes the message";

    const std::weak_ptr<PreorderDeliveryTypeViewController> weakPreorder = preorder;
    driver.tap(shownAlert()->alert()->btnOk());
    settle(600ms);
    preorder.reset();
    view.reset();
    // Here the choice comes before finish, while the catalogue button in the delivery test gives
    // finish first and then catalog; both orders are part of what is checked.
    EXPECT_EQ(outputs, (std::vector<std::string>{"requests", "finish"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "back at the cart";
    EXPECT_TRUE(weakPreorder.expired());
    // None of the scripted answers describes an empty cart, so the badge has to go because the app
    // clears its cart once the request is created.
    EXPECT_FALSE(navigation->tabBarItem().badgeValue) << "the cart is empty now";
}

// With nothing chosen, the office screen marks the first office. With o2 chosen before, reopening
// must mark o2, and leaving without a tap must not change it.
TEST_F(PreorderScreenTest, OpeningTheOfficesAgainKeepsTheOfficeChosenBefore) {
    openPreorder();
    openOffices();
    driver.select(offices->customView()->tvAddressList(), {0, 1});
    settle(600ms);
    back(offices->customView()->headerView());
    ASSERT_EQ(view->officeCard()->lblTitle()->text(), "Склад «Южный»");

    openOffices();
    EXPECT_EQ(officeRows(), (std::vector<std::string>{"Склад «Северный»", "*Склад «Южный»", "Пункт выдачи без координат"}));
    EXPECT_EQ(offices->customView()->addressCard()->model()->title, "Склад «Южный»");
    back(offices->customView()->headerView());
    EXPECT_EQ(view->officeCard()->lblTitle()->text(), "Склад «Южный»");

    network->answer(Operation::createRequest, requestCreated());
    driver.tap(view->btnRequest());
    settle(network->delay);
    const auto bodies = network->callsOf(Operation::createRequest);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0].body, (corvel::Json{{"officeId", "o2"}}));
}

TEST_F(PreorderScreenTest, DeliveryNeedsAnAddressWithMoreThanSpaces) {
    openPreorder();
    selectTab(*view->tsDeliveryType(), 1);
    EXPECT_DOUBLE_EQ(view->wrapAddress()->alpha(), 1);
    EXPECT_FALSE(view->btnRequest()->isEnabled());
    driver.type(view->tiAddressDeliver()->tfInput(), "   ");
    settle();
    EXPECT_FALSE(view->btnRequest()->isEnabled());
    // Typing goes on after the three spaces. The check for an empty address ignores them but the
    // value is sent as typed, so the expected body starts with the same three spaces.
    driver.type(view->tiAddressDeliver()->tfInput(), "г. Москва, ул. Строителей, 7");
    driver.type(view->tiComment()->tfInput(), "Въезд со двора");
    driver.dismissKeyboard();
    settle(400ms);
    EXPECT_TRUE(view->btnRequest()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnRequest()->alpha(), 1);
    EXPECT_SCREENSHOT(*window, "preorder-delivery");

    network->answer(Operation::createRequest, requestCreated());
    driver.tap(view->btnRequest());
    settle(network->delay);
    settle(600ms);
    EXPECT_EQ(network->callsOf(Operation::createRequest).at(0).body,
              (corvel::Json{{"deliveryAddress", "   г. Москва, ул. Строителей, 7"}, {"deliveryComment", "Въезд со двора"}}));
    driver.tap(shownAlert()->alert()->btnCancel());
    settle(600ms);
    EXPECT_EQ(outputs, (std::vector<std::string>{"finish", "catalog"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A refusal with code 409 leaves the pre-order: finish is the one output, the stack is back to the
// cart, and the error message is shown over it.
TEST_F(PreorderScreenTest, TheAnswer409ReturnsTheTabToTheCart) {
    openPreorder();
    selectTab(*view->tsDeliveryType(), 1);
    driver.type(view->tiAddressDeliver()->tfInput(), "ул. Мира, 5");
    driver.dismissKeyboard();
    network->answer(Operation::createRequest,
                    halden::NetworkServiceError::message("Товар «Цемент М500» сейчас нельзя заказать", 409));
    driver.tap(view->btnRequest());
    settle(network->delay);
    settle(600ms);
    EXPECT_EQ(outputs, (std::vector<std::string>{"finish"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    ASSERT_TRUE(shownAlert());
    EXPECT_EQ(shownAlert()->alert()->lblTitle()->text(), "Ошибка");
}

}  // namespace
