/*
 * Runs the cart flow against a loopback server and then reads the server's own database to see
 * what came of it. A test signs in, fills the cart through CartService, starts the coordinator on
 * the fixture's navigation and from then on works by taps. Waiting goes mostly through until(),
 * which steps the app until a condition holds, because the moment a server's answer arrives is not
 * scripted. To find the request a test created, the ids in the store are compared before and after
 * the tap.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SelectionAddressCardView/SelectionAddressCardView.h"
#include "App/Common/Extensions/Price.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapObjectCollection.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/Database.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer fills the cart with decimal quantities, opens the cart tab, picks up at an office chosen on
// the map and creates the request; the server's store then holds the request at that office and an empty cart.
class CartJourneyTest : public LoopbackAppTest {
protected:
    // Runs once before the first test of the suite, so the renderer is up before a fixture makes
    // its window.
    static void SetUpTestSuite() { render::Backend::start(); }

    CartJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    // Lets layout, animations and the server's answers run until `condition` holds.
    bool until(const std::function<bool()>& condition) {
        // Each pass moves the driver on by 50ms, lays the window out and then asks the condition,
        // so conditions can read row counts and frames that are up to date. The result tells the
        // caller whether the condition was met.
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Looks for an activity view among the direct subviews, not deeper, so it must be given the
    // screen's own root view. While the application ignores interaction events it answers false
    // too, since taps would be lost.
    static bool idle(const uikit::UIView& root) {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        for (const auto& subview : root.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        return true;
    }
    // Null while another kind of screen is on top, which lets the conditions use it as the test
    // for having arrived.
    template <class Controller>
    std::shared_ptr<Controller> top() {
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }
    // Two products the demo customer can order in the account's region, with their prices.
    std::vector<std::pair<std::string, std::int64_t>> orderableProducts() {
        loopback::Database db(server->store()->databasePath());
        // The IS NULL test is needed because in SQL a comparison of NULL with != is not true, so
        // products without a restricted region would drop out. Ordering by id makes the two chosen
        // the same for the same store.
        loopback::Statement products(db,
                                     "SELECT id, price FROM products WHERE price IS NOT NULL AND (unavailable_region IS "
                                     "NULL OR unavailable_region != ?) ORDER BY id LIMIT 2");
        // Needs a region already selected: value() on an empty optional throws.
        products.bind(1, resolve<AccountService>()->selectedRegionRelay.value().value().id);
        std::vector<std::pair<std::string, std::int64_t>> result;
        while (products.step()) result.emplace_back(products.text(0), products.integer(1));
        return result;
    }

    // A cart of one orderable product, as the server holds it.
    void fillCart() {
        // Starts from the demo customer's own cart, removes its lines and adds one product with
        // quantity 1, so the result does not depend on what the demo cart held.
        const auto cartService = resolve<CartService>();
        await(cartService->getCart());
        // A copy of the lines, because the removals change the relay's cart while the loop runs.
        const auto demoLines = cartService->cartRelay.value()->items;
        for (const auto& held : demoLines) await(cartService->removeCartItem(held.product.id));
        await(cartService->addCartItem(orderableProducts().at(0).first, corvel::Decimal(1)));
    }
    // From the cart tab, after its coordinator has started, to the pre-order screen.
    std::shared_ptr<PreorderDeliveryTypeView> openPreorder() {
        // EXPECT is used because ASSERT needs a void function and this one returns the view. The
        // cart must be loaded, with at least one row, before the button is tapped.
        const auto cartView = top<CartViewController>()->customView();
        EXPECT_TRUE(until([&] { return idle(*cartView) && cartView->tvProductItems()->numberOfRows(0) >= 1; }));
        driver.tap(cartView->btnCreateRequest());
        EXPECT_TRUE(until([&] { return top<PreorderDeliveryTypeViewController>() && idle(*navigation->topViewController()->view()); }));
        return top<PreorderDeliveryTypeViewController>()->customView();
    }
    // Opens the office screen from the pre-order and waits for its list.
    std::shared_ptr<DeliveryAddressListView> openOffices(const PreorderDeliveryTypeView& preorder) {
        // Expects the pre-order on top. At least two rows are awaited because the caller goes on
        // to choose the second office.
        driver.tap(preorder.pickupInfo());
        EXPECT_TRUE(until([&] {
            const auto offices = top<DeliveryAddressListViewController>();
            return offices && idle(*offices->customView()) && offices->customView()->tvAddressList()->numberOfRows(0) >= 2;
        }));
        return top<DeliveryAddressListViewController>()->customView();
    }
    // The titles of the office cards, "*" before the marked ones.
    static std::vector<std::string> officeCards(const DeliveryAddressListView& offices) {
        std::vector<std::string> cards;
        for (int row = 0; row < offices.tvAddressList()->numberOfRows(0); ++row) {
            const auto cell = std::dynamic_pointer_cast<ContainerTableViewCell<SelectionAddressCardView>>(
                offices.tvAddressList()->cellForRow({0, row}));
            // A row without a cell or model is left out, so an index into the result matches the
            // row number as long as the rows before it are filled.
            if (!cell || !cell->cargoView()->model()) continue;
            const auto& model = *cell->cargoView()->model();
            cards.push_back((model.isSelected ? "*" : "") + model.model.title);
        }
        return cards;
    }
    void back(const std::shared_ptr<HeaderView>& header) {
        driver.tap(header->btnBack());
        ASSERT_TRUE(until([&] { return top<PreorderDeliveryTypeViewController>() != nullptr; }));
        until([&] { return idle(*navigation->topViewController()->view()); });
    }

    // Taken before and after a creation; the id in the second set and not in the first is the new
    // request.
    std::set<std::string> requestIds() {
        loopback::Database db(server->store()->databasePath());
        loopback::Statement requests(db, "SELECT id FROM requests");
        std::set<std::string> ids;
        while (requests.step()) ids.insert(requests.text(0));
        return ids;
    }
    // The caller rounds to whole kopecks first, as the amount is turned into an integer here.
    static std::string formattedTotal(const corvel::Decimal& kopecks) {
        return formattedPrice(kopecks.toInt64().value(), kRoubleSuffix);
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    rx::DisposeBag bag;
};

TEST_F(CartJourneyTest, PickupAtAnOfficeChosenOnTheMapBecomesARequestInTheStore) {
    signIn();
    const auto products = orderableProducts();
    ASSERT_EQ(products.size(), 2u);
    const auto cartService = resolve<CartService>();
    await(cartService->getCart());
    const auto demoLines = cartService->cartRelay.value()->items;
    for (const auto& held : demoLines) await(cartService->removeCartItem(held.product.id));
    const corvel::Decimal firstQuantity = *corvel::Decimal::parse("2.5");
    // In decimal arithmetic 0.1 + 0.2 has to be exactly 0.3, and the stored quantity below must
    // read "0.3"; in doubles the sum would be 0.30000000000000004.
    const corvel::Decimal secondQuantity = *corvel::Decimal::parse("0.1") + *corvel::Decimal::parse("0.2");
    await(cartService->addCartItem(products[0].first, firstQuantity));
    await(cartService->addCartItem(products[1].first, secondQuantity));
    // Each line is rounded to whole kopecks before adding, which can differ from rounding the sum:
    // lines of 10.4 and 20.4 give 10 + 20 = 30, while 30.8 would round to 31.
    const corvel::Decimal expectedTotal = (corvel::Decimal(products[0].second) * firstQuantity).rounded(0) +
                                          (corvel::Decimal(products[1].second) * secondQuantity).rounded(0);

    std::vector<std::string> outputs;
    const auto coordinator = CartCoordinator::create(navigation);
    // Just the requests output is recorded, so a finish emitted as well does not show up in
    // outputs.
    coordinator->output.requests.asObservable().subscribe([&](rx::Unit) { outputs.push_back("requests"); }).disposed(bag);
    coordinator->start();
    const auto cart = top<CartViewController>();
    ASSERT_TRUE(cart);
    const auto cartView = cart->customView();
    ASSERT_TRUE(until([&] { return idle(*cartView) && cartView->tvProductItems()->numberOfRows(0) >= 2; }));
    const auto total = cartView->lblTotalAmount()->text().value_or("");
    EXPECT_EQ(total, formattedTotal(expectedTotal));

    driver.tap(cartView->btnCreateRequest());
    ASSERT_TRUE(until([&] { return top<PreorderDeliveryTypeViewController>() && idle(*navigation->topViewController()->view()); }));
    const auto preorderView = top<PreorderDeliveryTypeViewController>()->customView();
    driver.tap(preorderView->pickupInfo());
    // Waits for placemarks instead of rows, because the office is chosen on the map.
    ASSERT_TRUE(until([&] {
        const auto offices = top<DeliveryAddressListViewController>();
        return offices && idle(*offices->customView()) &&
               !offices->customView()->mapView()->mapWindow()->map()->mapObjects().placemarks().empty();
    }));
    const auto officesView = top<DeliveryAddressListViewController>()->customView();
    const auto tab = std::dynamic_pointer_cast<TabSegmentItemView>(officesView->tabSegment()->stvContent()->arrangedSubviews().at(1));
    driver.tap(tab->btnTab());
    const auto& map = *officesView->mapView()->mapWindow()->map();
    const auto placemark = map.mapObjects().placemarks().front();
    // A placemark's frame depends on where the camera is, so the frame is taken after the camera
    // has reached the first office.
    ASSERT_TRUE(until([&] { return map.cameraPosition().target == placemark->geometry(); }));
    const auto frame = officesView->mapView()->frameOf(*placemark);
    driver.tap(officesView->mapView(), {frame.midX(), frame.midY()});
    ASSERT_TRUE(until([&] { return officesView->addressCard()->model().has_value(); }));
    // Copied as a string, since the office screen is left next and the title is needed again on
    // the pre-order and for the store.
    const std::string chosenTitle = officesView->addressCard()->model()->title;
    driver.tap(officesView->headerView()->btnBack());
    ASSERT_TRUE(until([&] { return top<PreorderDeliveryTypeViewController>() && idle(*preorderView); }));
    EXPECT_EQ(preorderView->officeCard()->lblTitle()->text(), chosenTitle);

    const auto requestsBefore = requestIds();
    driver.tap(preorderView->btnRequest());
    // The second tap comes straight after the first and must not create a second request; the
    // count of ids below checks this.
    driver.tap(preorderView->btnRequest());
    ASSERT_TRUE(until([&] { return shownAlert() != nullptr; }));
    // Taps reach nothing while the message is still being presented.
    driver.advance(500ms);
    EXPECT_EQ(shownAlert()->alert()->btnOk()->title(uikit::UIControl::State::normal), "К ЗАЯВКАМ");
    driver.tap(shownAlert()->alert()->btnOk());
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 1 && !shownAlert(); }));
    EXPECT_EQ(outputs, std::vector<std::string>{"requests"});
    EXPECT_TRUE(cartView->tvProductItems()->isUserInteractionEnabled() == false) << "the cart shows its empty state";
    EXPECT_TRUE(cartService->cartRelay.value()->items.empty());

    const auto created = requestIds();
    // Asserted so that the loop below finds exactly one new id.
    ASSERT_EQ(created.size(), requestsBefore.size() + 1) << "one request";
    std::string requestId;
    for (const auto& id : created)
        if (!requestsBefore.contains(id)) requestId = id;
    loopback::Database db(server->store()->databasePath());
    // The inner join gives a row only if the request's office exists, so step() returning true
    // already shows that an office was stored. A pickup request has to leave delivery_address
    // NULL.
    loopback::Statement request(db,
                                "SELECT o.title, r.delivery_address FROM requests r JOIN offices o ON o.id = r.office_id "
                                "WHERE r.id = ?");
    request.bind(1, requestId);
    ASSERT_TRUE(request.step());
    EXPECT_EQ(request.text(0), chosenTitle) << "the request is placed at the office chosen on the map";
    EXPECT_FALSE(request.optionalText(1));
    loopback::Statement items(db, "SELECT product_id, quantity FROM request_items WHERE request_id = ? ORDER BY position");
    items.bind(1, requestId);
    std::vector<std::pair<std::string, std::string>> lines;
    while (items.step()) lines.emplace_back(items.text(0), items.text(1));
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{{products[0].first, "2.5"},
                                                                         {products[1].first, "0.3"}}));
    // The account is found through the request itself, so the test need not know its id. A count
    // gives one row even with no lines left, hence the single step.
    loopback::Statement left(
        db, "SELECT count(*) FROM cart_items WHERE account_id = (SELECT account_id FROM requests WHERE id = ?)");
    left.bind(1, requestId);
    left.step();
    EXPECT_EQ(left.integer(0), 0);
}

// Opening the office screen again shows the office the customer chose and leaves it chosen.
TEST_F(CartJourneyTest, TheOfficeChosenSecondStaysChosenWhenTheOfficeScreenIsOpenedAgain) {
    signIn();
    fillCart();
    const auto coordinator = CartCoordinator::create(navigation);
    coordinator->start();
    const auto preorder = openPreorder();
    ASSERT_TRUE(preorder);

    auto offices = openOffices(*preorder);
    const auto listed = officeCards(*offices);
    ASSERT_GE(listed.size(), 2u);
    // The mark is one byte, so looking at the first character is enough, and substr(1) below cuts
    // it off without touching the UTF-8 title.
    ASSERT_EQ(listed[0][0], '*') << "with no choice yet, the first office is chosen";
    driver.select(offices->tvAddressList(), {0, 1});
    ASSERT_TRUE(until([&] { return officeCards(*offices).at(1)[0] == '*'; }));
    const std::string second = officeCards(*offices).at(1).substr(1);
    back(offices->headerView());
    EXPECT_EQ(preorder->officeCard()->lblTitle()->text(), second);

    offices = openOffices(*preorder);
    EXPECT_EQ(officeCards(*offices).at(1), "*" + second) << "the customer's choice is marked";
    EXPECT_NE(officeCards(*offices).at(0)[0], '*');
    back(offices->headerView());
    EXPECT_EQ(preorder->officeCard()->lblTitle()->text(), second) << "reopening chose nothing";

    const auto requestsBefore = requestIds();
    driver.tap(preorder->btnRequest());
    // The message follows the server's answer, so the request is already stored when the ids are
    // read.
    ASSERT_TRUE(until([&] { return shownAlert() != nullptr; }));
    const auto created = requestIds();
    ASSERT_EQ(created.size(), requestsBefore.size() + 1);
    std::string requestId;
    for (const auto& id : created)
        if (!requestsBefore.contains(id)) requestId = id;
    loopback::Database db(server->store()->databasePath());
    loopback::Statement request(db, "SELECT o.title FROM requests r JOIN offices o ON o.id = r.office_id WHERE r.id = ?");
    request.bind(1, requestId);
    ASSERT_TRUE(request.step());
    EXPECT_EQ(request.text(0), second) << "the request is placed at the office chosen second";
}

}  // namespace
