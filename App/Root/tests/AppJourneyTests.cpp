/*
 * Plays a customer's journeys through the app's real window and container against a loopback
 * server, with simulated taps and typing. A test starts the app and then moves from screen to
 * screen with helpers that wait until a screen has settled before it is touched, so the steps
 * build on each other and their order matters. The waits advance the driver in small steps, while
 * tests set `serverClock` forward to make the back end's later events due. Helpers report failure
 * by a null result or a recorded assertion, which the tests check before going on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginView.h"
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeView.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoriteCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileView.h"
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoBaseView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemBottomView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoItemView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/MenuCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuView.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/SideMenu/SideMenuViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKit/UIKitViewController.h"
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitCoordinator.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/ActivityButton.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/RequestView/RequestView.h"
#include "App/Root/AppWindowCoordinator.h"
#include "App/Root/MainCoordinator.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/map/YMKMap.h"
#include "platform/kits/map/YMKMapObjectCollection.h"
#include "platform/kits/map/YMKMapWindow.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/Database.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;

using namespace std::chrono_literals;

// The app from its window coordinator on, on the app's container against the loopback back end over its demo
// store: launch, sign-in and the main tab bar as a customer meets them.
class AppJourneyTest : public LoopbackAppTest {
protected:
    // Runs once for the whole suite, before the first fixture makes its window.
    static void SetUpTestSuite() { render::Backend::start(); }

    // A fixed starting time makes every run see the same dates. The clock is made here and handed
    // on, because both the base class and this fixture need the same one.
    AppJourneyTest() : AppJourneyTest(std::make_shared<platform::VirtualClock>(platform::WallTime(std::chrono::seconds(1'760'000'000)))) {}
    explicit AppJourneyTest(std::shared_ptr<platform::VirtualClock> clock)
        : LoopbackAppTest(clock), serverClock(std::move(clock)) {
        // This configuration holds for the whole process. It lets web views made later, such as
        // the payment page, reach the loopback server and accept its certificate; the server
        // already exists, as the base class is built first.
        kits::WKWebView::setDefaultConfiguration(
            {.serverHost = server->host(), .extraCaFile = server->certificatePath().string()});
        // The main screen is also shared by the process, so its size is saved for the destructor.
        // The new size is the same 390 by 844 as that of `window`.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, 390, 844});
        window->makeKeyAndVisible();
    }
    // Puts back what the process shares, namely the web configuration, the texts and the screen
    // size, so that the next test does not inherit them.
    ~AppJourneyTest() override {
        kits::WKWebView::setDefaultConfiguration({});
        LocalizationService::shared()->replaceStrings({});
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    // The local pointer ends with this method, so the coordinator is first put on the window's
    // child list, which keeps it, and only then started.
    void startApp(AppWindowCoordinator::AppFlow firstFlow = AppWindowCoordinator::AppFlow::launch) {
        const auto coordinator = AppWindowCoordinator::create(window, firstFlow);
        addChildCoordinator(*window, coordinator);
        coordinator->start();
    }
    // Null as long as the window has no root controller or one of another kind.
    std::shared_ptr<uikit::UINavigationController> root() const {
        return std::dynamic_pointer_cast<uikit::UINavigationController>(window->rootViewController());
    }
    // Each turn moves time on by 50 ms and lays the window out before it asks, so the condition
    // sees current frames and cells. It may be asked many times, also before a screen exists, and
    // therefore must cope with null. The result is false when the wait gives up.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // The screen on top of the root stack once its push has ended and nothing covers it.
    template <class Controller>
    std::shared_ptr<Controller> settledTop() {
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            const auto navigation = root();
            top = navigation ? std::dynamic_pointer_cast<Controller>(navigation->topViewController()) : nullptr;
            // `navigation` can be used without a check of its own: `top` is set only when
            // `navigation` was found, and a null `top` ends the test first.
            if (!top || uikit::UIApplication::shared().isIgnoringInteractionEvents() || navigation->presentedViewController())
                return false;
            // An activity view directly on the screen means that it is still loading.
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        // After a failed wait `top` may hold a screen that never settled, so it is not handed out.
        return settled ? top : nullptr;
    }
    // Serves the region and the contract screens alike, as both offer a `selectionView` and a
    // `btnApply`. It takes the first choice, whichever that is.
    template <class Controller>
    void chooseFirst() {
        const auto top = settledTop<Controller>();
        ASSERT_TRUE(top);
        const auto& view = *top->customView();
        // The choices can arrive after the screen has settled; `front()` on an empty list would be
        // undefined behaviour.
        ASSERT_TRUE(until([&] { return !view.selectionView()->stvContent()->arrangedSubviews().empty(); }));
        driver.tap(view.selectionView()->stvContent()->arrangedSubviews().front());
        driver.tap(view.btnApply());
    }
    // Region and contract follow the login in this order. A failed assertion leaves only the
    // helper it stands in, so after a failure here the test goes on and stops at its own next
    // check.
    void signInOnScreen() {
        const auto login = settledTop<LoginViewController>();
        ASSERT_TRUE(login) << "sign-in follows the launch screen";
        const auto view = login->customView();
        ASSERT_TRUE(driver.type(view->inputLogin()->tfInput(), "9001234567"));
        ASSERT_TRUE(driver.type(view->inputPassword()->tfInput(), std::string(loopback::demoPassword)));
        driver.tap(view->btnLogIn());
        chooseFirst<ProfileRegionViewController>();
        chooseFirst<ProfileContractViewController>();
    }
    // Null when the tab bar has no child list, when the list is empty, or when its first entry is
    // another coordinator.
    std::shared_ptr<MainCoordinator> mainCoordinator(uikit::UITabBarController& tabBar) const {
        const auto children = childCoordinators(tabBar);
        return children && !children->empty() ? std::dynamic_pointer_cast<MainCoordinator>(children->front()) : nullptr;
    }
    static std::vector<std::string> tabTitles(uikit::UITabBarController& tabBar) {
        std::vector<std::string> titles;
        // A tab without a title adds an empty string, so positions in the result still match the
        // tabs.
        for (const auto& tab : tabBar.viewControllers()) titles.push_back(tab->tabBarItem().title.value_or(""));
        return titles;
    }

    std::shared_ptr<uikit::UITabBarController> mainTabBar() {
        std::shared_ptr<uikit::UITabBarController> tabBar;
        // The result of the wait can be ignored: each try assigns the cast's result, so after a
        // timeout `tabBar` is null from the last one.
        until([&] { return (tabBar = std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController())) != nullptr; });
        return tabBar;
    }
    // A finger on the tab's slot of the bar.
    void tapTab(uikit::UITabBarController& tabBar, std::size_t index) {
        const auto& bar = tabBar.tabBar();
        // The slots are equal in width. On a bar 390 wide with five tabs a slot is 78, so index 4
        // is tapped at 78 * 4.5 = 351, the middle of the last slot.
        const uikit::CGFloat slot = bar->bounds().width() / uikit::CGFloat(tabBar.viewControllers().size());
        driver.tap(bar, {slot * (uikit::CGFloat(index) + 0.5), 20});
    }
    static std::shared_ptr<uikit::UINavigationController> tab(uikit::UITabBarController& tabBar, std::size_t index) {
        // `at` throws for an index beyond the tabs; a tab that is not a navigation stack gives
        // null.
        return std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar.viewControllers().at(index));
    }
    // The message on top of everything, if one is up.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        // Follows the chain of presented controllers to its end. An alert counts only if it is the
        // last one, so one covered by another controller is not found.
        auto presented = window->rootViewController();
        while (presented && presented->presentedViewController()) presented = presented->presentedViewController();
        return std::dynamic_pointer_cast<VedraAlertController>(presented);
    }
    // Waits for a message, answers it with its main button (the only one of an error) and answers its text.
    std::string answerAlert() {
        std::shared_ptr<VedraAlertController> alert;
        // Input is ignored while a transition runs, so the wait lasts until the alert has stopped
        // moving. On failure the method answers a sentence that then shows up in the caller's
        // failed comparison.
        if (!until([&] { return (alert = shownAlert()) && !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }))
            return "no message";
        // Errors say what happened below their title; questions are their title.
        std::string text = alert->alert()->lblSubTitle()->text().value_or("");
        if (text.empty()) text = alert->alert()->lblTitle()->text().value_or("");
        const auto& ok = alert->alert()->btnOk();
        // An OK button without a superview is not part of this alert; its single button is then
        // the cancel button.
        driver.tap(ok->superview() ? ok : alert->alert()->btnCancel());
        // Waits for the alert to go, as the next step could otherwise tap while it still covers
        // the screen.
        if (!until([&] { return !shownAlert(); })) return "the message stays: " + text;
        return text;
    }
    // The screen on top of a tab's stack once it has settled, loaded and nothing covers it.
    template <class Controller>
    std::shared_ptr<Controller> settledIn(const uikit::UINavigationController& navigation) {
        // Does for one tab's stack what `settledTop` does for the root stack. The subviews are
        // looked at only after the view is loaded, and a message on top counts as not settled.
        std::shared_ptr<Controller> top;
        const bool settled = until([&] {
            top = std::dynamic_pointer_cast<Controller>(navigation.topViewController());
            if (!top || !top->isViewLoaded() || uikit::UIApplication::shared().isIgnoringInteractionEvents() || shownAlert())
                return false;
            for (const auto& subview : top->view()->subviews())
                if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
            return true;
        });
        return settled ? top : nullptr;
    }
    // Gives no row both while the categories are not loaded and when the id is not among them, so
    // a caller can simply wait for a value.
    static std::optional<int> rowOf(SubCategoriesViewController& level, const std::string& id) {
        const auto& rows = level.viewModel()->bindings().categories.value();
        if (!rows) return std::nullopt;
        for (std::size_t i = 0; i < rows->size(); ++i)
            if ((*rows)[i].model.id == id) return int(i);
        return std::nullopt;
    }
    // From the catalogue's root down its first branch to a list of products; none, with the step that failed.
    std::shared_ptr<ProductsListViewController> browseToProducts(uikit::UITabBarController& tabBar) {
        const auto catalog = tab(tabBar, 0);
        const auto rootScreen = settledIn<CatalogViewController>(*catalog);
        if (!rootScreen) return failedAt("the catalogue's root");
        const auto model = std::dynamic_pointer_cast<CatalogViewModel>(rootScreen->viewModel());
        // The model can have its categories before the collection view shows them; a selection
        // needs both.
        if (!until([&] { return !model->categories().empty() && rootScreen->customView()->cvItems()->numberOfItems(0) > 0; }))
            return failedAt("the root's categories");
        const auto& tops = model->categories();
        const auto first = std::find_if(tops.begin(), tops.end(), [](const auto& c) { return c.id == "cat-1"; });
        if (first == tops.end()) return failedAt("the first category");
        // The item's position is its place in the model's list, in section 0.
        driver.select(rootScreen->customView()->cvItems(), {0, int(first - tops.begin())});
        // The two levels below "cat-1", from the outer to the inner; selecting the second opens
        // the list of products.
        for (const std::string id : {"cat-1-1", "cat-1-1-1"}) {
            std::shared_ptr<SubCategoriesViewController> level;
            // Right after a selection the previous level may still be on top. It has no row for
            // the next id, so the wait goes on until the new level is there with its rows loaded.
            if (!until([&] {
                    level = settledIn<SubCategoriesViewController>(*catalog);
                    return level && rowOf(*level, id);
                }))
                return failedAt("the category " + id);
            driver.select(level->customView()->tvItems(), {0, *rowOf(*level, id)});
        }
        const auto list = settledIn<ProductsListViewController>(*catalog);
        const auto listModel = list ? std::dynamic_pointer_cast<ProductsListViewModel>(list->viewModel()) : nullptr;
        // A missing list leaves `listModel` null as well, so this one check covers the wrong
        // screen, the wrong model and a list that stays empty.
        if (!listModel || !until([&] { return !listModel->tiles()->products().empty(); })) return failedAt("the product list");
        return list;
    }
    // Returning `nullptr_t` lets a caller write `return failedAt(...)` whatever pointer it has to
    // return. The text of a message on screen is added, as it often tells why the step failed.
    std::nullptr_t failedAt(const std::string& step) {
        ADD_FAILURE() << "no way past " << step << (shownAlert() ? ": " + shownAlert()->alert()->lblSubTitle()->text().value_or("") : "");
        return nullptr;
    }
    // `tabBar` can be set while `list` is null; `orderable` is filled only after the list was
    // reached.
    struct Browsed {
        std::shared_ptr<uikit::UITabBarController> tabBar;
        std::shared_ptr<ProductsListViewController> list;
        std::vector<std::string> orderable;
    };
    // The first start, the sign-in and the way down the catalogue to a list of products; the list is none when
    // some step failed.
    Browsed startAndBrowse() {
        startApp();
        signInOnScreen();
        Browsed browsed{.tabBar = mainTabBar(), .list = nullptr, .orderable = {}};
        // The tab bar is checked first, since the right-hand side dereferences it.
        if (!browsed.tabBar || !(browsed.list = browseToProducts(*browsed.tabBar))) return browsed;
        browsed.orderable =
            orderable(std::dynamic_pointer_cast<ProductsListViewModel>(browsed.list->viewModel())->tiles()->products());
        return browsed;
    }
    // Products of the list that the customer's region can order.
    std::vector<std::string> orderable(const std::vector<corvel::ProductShort>& products) {
        const auto region = resolve<AccountService>()->selectedRegionRelay.value();
        loopback::Database db(store->databasePath());
        std::vector<std::string> ids;
        for (const auto& product : products) {
            loopback::Statement row(db, "SELECT 1 FROM products WHERE id = ? AND price IS NOT NULL AND "
                                        "(unavailable_region IS NULL OR unavailable_region != ?)");
            row.bind(1, product.id).bind(2, region ? region->id : std::string());
            if (row.step()) ids.push_back(product.id);
        }
        return ids;
    }
    // Reads the server's own table, so it tells what has been stored there and not what the app
    // believes.
    bool storeCartHolds(const std::string& productId) {
        loopback::Database db(store->databasePath());
        loopback::Statement line(db, "SELECT 1 FROM cart_items WHERE product_id = ?");
        line.bind(1, productId);
        return line.step();
    }
    // The cart button on the tile of `productId`, scrolled into sight.
    std::shared_ptr<ProductsItemView> tileOf(ProductsListViewController& list, const std::string& productId) {
        const auto model = std::dynamic_pointer_cast<ProductsListViewModel>(list.viewModel());
        const auto& products = model->tiles()->products();
        const auto found = std::find_if(products.begin(), products.end(), [&](const auto& p) { return p.id == productId; });
        // Null here means the product is not in the list; further down it means that no cell came
        // up for it.
        if (found == products.end()) return nullptr;
        const uikit::IndexPath path{0, int(found - products.begin())};
        const auto& grid = list.customView()->cvGoodsItems();
        // The grid has cells only for what is in sight. The scroll is made without animation and
        // the layout is forced, so the cell can be asked for at once.
        grid->scrollToItem(path, uikit::UICollectionView::ScrollPosition::centeredVertically, false);
        window->layoutIfNeeded();
        const auto cell = grid->cellForItem(path);
        return cell ? std::dynamic_pointer_cast<ProductsItemView>(cell->contentView()->subviews().front()) : nullptr;
    }
    // The cart's create button, then pickup at the office nearest the top of the map's list.
    void orderFromTheCart(uikit::UINavigationController& cartTab) {
        const auto cart = settledIn<CartViewController>(cartTab);
        ASSERT_TRUE(cart);
        // The lines may still be loading after the screen has settled, and the order is to be made
        // from a filled cart.
        ASSERT_TRUE(until([&] { return cart->customView()->tvProductItems()->numberOfRows(0) > 0; }));
        driver.tap(cart->customView()->btnCreateRequest());
        const auto preorder = settledIn<PreorderDeliveryTypeViewController>(cartTab);
        ASSERT_TRUE(preorder);
        const auto preorderView = preorder->customView();
        driver.tap(preorderView->pickupInfo());
        std::shared_ptr<DeliveryAddressListViewController> offices;
        // The offices come from the server, so their placemarks can appear some time after the
        // screen; the code below takes the first of them.
        ASSERT_TRUE(until([&] {
            offices = settledIn<DeliveryAddressListViewController>(cartTab);
            return offices && !offices->customView()->mapView()->mapWindow()->map()->mapObjects().placemarks().empty();
        }));
        const auto officesView = offices->customView();
        const auto mapTab = std::dynamic_pointer_cast<TabSegmentItemView>(officesView->tabSegment()->stvContent()->arrangedSubviews().at(1));
        driver.tap(mapTab->btnTab());
        const auto& map = *officesView->mapView()->mapWindow()->map();
        const auto placemark = map.mapObjects().placemarks().front();
        // Opening the map moves the camera to the first office. Only when it has arrived does
        // `frameOf` give the place where the placemark stays; a frame taken earlier would send the
        // tap beside it.
        ASSERT_TRUE(until([&] { return map.cameraPosition().target == placemark->geometry(); }));
        const auto frame = officesView->mapView()->frameOf(*placemark);
        driver.tap(officesView->mapView(), {frame.midX(), frame.midY()});
        // A filled address card shows that the tap hit the placemark and the office is chosen;
        // going back before that would leave the pickup without an office.
        ASSERT_TRUE(until([&] { return officesView->addressCard()->model().has_value(); }));
        driver.tap(officesView->headerView()->btnBack());
        // Has to be the very same screen, as it holds the choice of pickup; `preorderView` below
        // belongs to it.
        ASSERT_EQ(settledIn<PreorderDeliveryTypeViewController>(cartTab), preorder);
        driver.tap(preorderView->btnRequest());
    }
    // The demo customer's cart holds lines from earlier visits; this errand starts from an empty one.
    void emptyCart() {
        // Works through the signed-in customer's service, so it has to be called after the
        // sign-in.
        const auto cart = resolve<CartService>();
        await(cart->getCart());
        // A copy, since each removal can change the relay's value while the loop still runs over
        // the lines.
        const auto lines = cart->cartRelay.value();
        for (const auto& line : lines ? lines->items : std::vector<corvel::CartItem>{}) await(cart->removeCartItem(line.product.id));
    }
    // Answers only the rows in sight, from top to bottom. `visibleCells` is not relied on for
    // order; the rows are sorted by their height in the window, so `front()` is the uppermost
    // request.
    std::vector<std::shared_ptr<RequestView>> requestRows(RequestsListViewController& list) {
        std::vector<std::shared_ptr<RequestView>> shown;
        for (const auto& cell : list.customView()->tvRequestList()->visibleCells())
            if (const auto row = std::dynamic_pointer_cast<ContainerTableViewCell<RequestView>>(cell)) shown.push_back(row->cargoView());
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return a->convert(uikit::CGPoint{0, 0}, nullptr).y < b->convert(uikit::CGPoint{0, 0}, nullptr).y;
        });
        return shown;
    }
    // Left in the order of `visibleCells`, as the caller only looks for a row that shows its
    // bottom part.
    std::vector<std::shared_ptr<RequestInfoItemView>> orderRows(const RequestInfoView& card) {
        std::vector<std::shared_ptr<RequestInfoItemView>> shown;
        for (const auto& cell : card.ordersView()->tvOrders()->visibleCells())
            if (const auto row = std::dynamic_pointer_cast<ContainerTableViewCell<RequestInfoItemView>>(cell)) shown.push_back(row->cargoView());
        return shown;
    }

    // The clock that the base class was given, kept here so that tests can set it forward.
    std::shared_ptr<platform::VirtualClock> serverClock;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});

private:
    uikit::CGRect savedScreen_;
};

TEST_F(AppJourneyTest, AFirstStartSignsInReachesTheFiveTabsAndALogoutReleasesThemAll) {
    // Stale tokens lie in the keychain although this is the first start. That sign-in appears at
    // all shows that they were not used.
    resolve<KeychainService>()->setAuthTokens(corvel::AuthTokens{.accessToken = "old", .refreshToken = "old", .accountId = std::nullopt});
    startApp();
    signInOnScreen();

    std::shared_ptr<uikit::UITabBarController> tabBar;
    ASSERT_TRUE(until([&] { return (tabBar = std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController())) != nullptr; }));
    EXPECT_EQ(root()->viewControllers().size(), 1u) << "the tab bar is the whole stack";
    EXPECT_EQ(tabTitles(*tabBar), (std::vector<std::string>{"Каталог", "Избранное", "Профиль", "Заявки", "Корзина"}));
    EXPECT_EQ(tabBar->selectedIndex(), 0u);

    // From here on the test watches through weak pointers only. Its own `tabBar` is reset below,
    // since it would keep the controller, and all that hangs on it, alive.
    std::weak_ptr<uikit::UITabBarController> releasedTabBar = tabBar;
    std::weak_ptr<MainCoordinator> releasedMain = mainCoordinator(*tabBar);
    ASSERT_FALSE(releasedMain.expired());
    std::vector<std::weak_ptr<CoordinatorProtocol>> tabCoordinators;
    // A tab without a child list adds nothing, so the count of 5 means one coordinator on each of
    // the five tabs.
    for (const auto& tab : tabBar->viewControllers())
        for (const auto& child : childCoordinators(*tab).value_or(ChildCoordinatorList{})) tabCoordinators.push_back(child);
    EXPECT_EQ(tabCoordinators.size(), 5u);
    tabBar.reset();

    const auto logout = resolve<LogoutService>();
    logout->logout();
    // Fired by hand as well, so reaching sign-in does not depend on when the call above is done.
    logout->output.didLogout.accept({});

    ASSERT_TRUE(settledTop<LoginViewController>()) << "a logout leads to sign-in";
    // The old screens may live on until the change of screens has ended, so their release is
    // waited for and not checked at once. The tabs' coordinators have to be gone by then too.
    EXPECT_TRUE(until([&] { return releasedTabBar.expired() && releasedMain.expired(); }));
    for (const auto& coordinator : tabCoordinators) EXPECT_TRUE(coordinator.expired());
}

TEST_F(AppJourneyTest, ALaterStartWithStoredTokensGoesStraightToTheMainFlow) {
    // With the flag up, the start would count as the first one and wipe the tokens stored next.
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    // Signs in at the server without any screen, so the stored tokens are ones it accepts.
    resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    startApp();

    EXPECT_TRUE(until([&] { return std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController()) != nullptr; }));
    EXPECT_EQ(server->received(halden::Operation::updateAccessTokens).size(), 0u) << "no refresh on the way in";
}

// What the program's --showcase asks for: the kit's showcase in place of the launch screen, with its coordinator
// kept by the root stack.
TEST_F(AppJourneyTest, TheShowcaseAskedForAtTheStartIsTheFirstAndOnlyScreen) {
    startApp(AppWindowCoordinator::AppFlow::uiKit);

    ASSERT_TRUE(settledTop<UIKitViewController>());
    EXPECT_EQ(root()->viewControllers().size(), 1u);
    const auto children = childCoordinators(*root()).value_or(ChildCoordinatorList{});
    // Counts by type, as the root's list may hold other coordinators as well.
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](const auto& child) { return std::dynamic_pointer_cast<UIKitCoordinator>(child) != nullptr; }),
              1);
    EXPECT_EQ(server->received(halden::Operation::getGlobalSetting).size(), 0u) << "the launch did not run";
}

TEST_F(AppJourneyTest, TabsAskingForAnotherTabShowItsFirstScreen) {
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    startApp();
    std::shared_ptr<uikit::UITabBarController> tabBar;
    ASSERT_TRUE(until([&] { return (tabBar = std::dynamic_pointer_cast<uikit::UITabBarController>(root()->topViewController())) != nullptr; }));
    const auto main = mainCoordinator(*tabBar);
    ASSERT_TRUE(main);

    const auto catalog = std::dynamic_pointer_cast<uikit::UINavigationController>(tabBar->viewControllers()[0]);
    // Takes the catalogue one screen away from its root. Without this the last check, a stack of
    // one, would hold even if nothing were popped.
    catalog->pushViewController(uikit::UIViewController::create(), false);
    // Leaves the catalogue tab, so that the later jump back to index 0 is a real change. The cart
    // is the last of the five tabs, index 4.
    main->select(MainCoordinator::MenuTab::cart, false);
    EXPECT_EQ(tabBar->selectedIndex(), 4u);

    const auto favorites = std::dynamic_pointer_cast<FavoriteCoordinator>(
        childCoordinators(*tabBar->viewControllers()[1])->front());
    ASSERT_TRUE(favorites);
    // Does what the favourites tab does when it asks for the catalogue. The result is checked
    // without a wait, as the main coordinator answers during the call.
    favorites->output.gotoCatalog.accept({});
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(catalog->viewControllers().size(), 1u) << "the catalogue is back at its root";
}

// The catalogue's menu button opens the side menu through the main flow; closing it ends the menu's flow, and its
// coordinator, kept only by the root container's child list, goes with it.
TEST_F(AppJourneyTest, TheCataloguesMenuOpensOverTheTabsAndClosingItReleasesItsCoordinatorOnce) {
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    startApp();
    const auto tabBar = mainTabBar();
    ASSERT_TRUE(tabBar);
    const auto catalog = settledIn<CatalogViewController>(*tab(*tabBar, 0));
    ASSERT_TRUE(catalog);
    // Searches the child list anew on each call. The result holds strong pointers, so it must not
    // be kept, or the menu's coordinator could never be released.
    const auto menus = [&] {
        std::vector<std::shared_ptr<MenuCoordinator>> found;
        for (const auto& child : childCoordinators(*root()).value_or(ChildCoordinatorList{}))
            if (auto menu = std::dynamic_pointer_cast<MenuCoordinator>(child)) found.push_back(std::move(menu));
        return found;
    };
    // Has to start before the menu opens, so that the line about its coordinator's end is caught.
    platform::ScopedLogCapture log;

    driver.tap(catalog->customView()->btnMenu());
    std::shared_ptr<SideMenuViewController> menu;
    ASSERT_TRUE(until([&] {
        const auto presented = std::dynamic_pointer_cast<uikit::UINavigationController>(root()->presentedViewController());
        menu = presented ? std::dynamic_pointer_cast<SideMenuViewController>(presented->topViewController()) : nullptr;
        // The panel reaches `panelLeft` only at the end of its slide, so the close button is not
        // tapped while it still moves.
        return menu && menu->customView()->contentView()->frame().minX() == SideMenuView::panelLeft;
    })) << "the menu slides in over the catalogue";
    ASSERT_EQ(menus().size(), 1u) << "one entry of the child list keeps the menu's coordinator";
    const std::weak_ptr<MenuCoordinator> coordinator = menus().front();

    driver.tap(menu->customView()->btnClose());
    // The test's own pointer would keep the menu's screen alive, and with it perhaps what the wait
    // below expects to be gone.
    menu.reset();
    EXPECT_TRUE(until([&] { return coordinator.expired() && !root()->presentedViewController(); }));
    EXPECT_TRUE(menus().empty());
    const auto lines = log.lines();
    // Exactly one such line: none would mean that the coordinator lives on, two that a second one
    // had been made.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "\U0001F480MenuCoordinator dead"), 1);
    EXPECT_EQ(root()->topViewController(), tabBar) << "the tabs stay as they were";
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
}

// The customer's whole errand, from the first start: sign in, find a product in the catalogue, put it in the
// cart, order it for pickup at an office chosen on the map, pay the order the office makes of it on the payment
// page, see the request in work until its order ships and done after, and log out.
TEST_F(AppJourneyTest, FromTheFirstStartToAPaidRequestAndBackToSignIn) {
    const Browsed browsed = startAndBrowse();
    const auto& tabBar = browsed.tabBar;
    const auto& list = browsed.list;
    const auto& products = browsed.orderable;
    // Stops here if a step of `startAndBrowse` failed, as everything below needs the list.
    ASSERT_TRUE(list);
    ASSERT_FALSE(products.empty()) << "the list has a product to order";
    const auto cartService = resolve<CartService>();
    // Leaves the tapped product as the only line, which the exact size of 1 below relies on.
    emptyCart();
    const auto tile = tileOf(*list, products.front());
    ASSERT_TRUE(tile);
    driver.tap(tile->btnCart());
    // Waits for both ends: the service's cart has its single line, and the tile shows its counter
    // in place of the plain button.
    ASSERT_TRUE(until([&] {
        const auto& cart = cartService->cartRelay.value();
        return cart && cart->items.size() == 1 && !tile->counter()->isHidden();
    }));

    tapTab(*tabBar, 4);
    ASSERT_EQ(tabBar->selectedIndex(), 4u);
    orderFromTheCart(*tab(*tabBar, 4));
    std::shared_ptr<VedraAlertController> made;
    // The alert is not answered with `answerAlert`, because the clock has to be moved on between
    // its appearance and the tap.
    ASSERT_TRUE(until([&] { return (made = shownAlert()) && !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    EXPECT_EQ(made->alert()->btnOk()->title(uikit::UIControl::State::normal), "К ЗАЯВКАМ");
    // A minute later the office has taken it into work, with an order to pay.
    serverClock->setCurrentDate(serverClock->currentDate() + std::chrono::minutes(2));
    driver.tap(made->alert()->btnOk());
    // The button leads to the requests, the fourth tab and so index 3, and the message has to be
    // gone before the list is touched.
    ASSERT_TRUE(until([&] { return tabBar->selectedIndex() == 3u && !shownAlert(); }));

    const auto requestsTab = tab(*tabBar, 3);
    const auto requests = settledIn<RequestsListViewController>(*requestsTab);
    ASSERT_TRUE(requests);
    // The customer pulls the list to see what the office has made of it.
    driver.pullToRefresh(requests->customView()->tvRequestList());
    // The rows are read anew on each try, since the refresh can replace cells. The wait also lasts
    // until the refresh control has stopped.
    ASSERT_TRUE(until([&] {
        const auto rows = requestRows(*requests);
        return !rows.empty() && rows.front()->statusRequest()->title() == "В работе" && !requests->customView()->refreshControl()->isRefreshing();
    }));
    const auto newest = requestRows(*requests).front();
    driver.tap(newest);
    const auto card = settledIn<RequestInfoViewController>(*requestsTab);
    ASSERT_TRUE(card);
    const auto cardView = card->customView();
    // The segments are hidden while the request has no order; their second tab is the list of
    // orders opened next.
    ASSERT_TRUE(until([&] { return !cardView->tabSegment()->isHidden(); })) << "the request has its order";
    const auto ordersTab = std::dynamic_pointer_cast<TabSegmentItemView>(cardView->tabSegment()->stvContent()->arrangedSubviews().at(1));
    driver.tap(ordersTab->btnTab());
    std::shared_ptr<RequestInfoItemBottomView> orderBottom;
    // Looks for the row that shows its bottom part, which holds the pay button. `orderBottom`
    // keeps its value between tries, and the wait ends once its button is fully opaque.
    ASSERT_TRUE(until([&] {
        for (const auto& row : orderRows(*cardView))
            if (!row->wrapBottomView()->isHidden()) orderBottom = row->bottomView();
        return orderBottom && orderBottom->btnRight()->alpha() == 1;
    })) << "an order made without a contract is paid by card";
    driver.tap(orderBottom->btnRight());

    const auto payment = settledIn<PaymentViewController>(*requestsTab);
    ASSERT_TRUE(payment);
    const auto page = payment->customView()->wkWebView();
    // The link can be there before the page is shown; an alpha of 1 means that the page has been
    // faded in and can take the tap.
    ASSERT_TRUE(until([&] { return page->pageView()->link("Оплатить") && page->alpha() == 1; }));
    driver.tap(page->pageView()->link("Оплатить"));
    EXPECT_EQ(answerAlert(), "Оплата прошла успешно");
    // Closing the message leads back to the card that opened the payment, not to a new one.
    ASSERT_EQ(settledIn<RequestInfoViewController>(*requestsTab), card);
    driver.tap(cardView->headerView()->btnBack()->btnAction());
    ASSERT_EQ(settledIn<RequestsListViewController>(*requestsTab), requests);
    // The status alone could belong to another request that has moved to the top, so the number
    // must also match that of the row remembered in `newest`. A running refresh does not count
    // either.
    const auto newestShows = [&](const std::string& status) {
        return until([&] {
            const auto rows = requestRows(*requests);
            return !rows.empty() && rows.front()->lblNumberRequest()->text() == newest->lblNumberRequest()->text() &&
                   rows.front()->statusRequest()->title() == status &&
                   !requests->customView()->refreshControl()->isRefreshing();
        });
    };
    // Checked before the clock is moved: payment alone must not complete the request.
    EXPECT_TRUE(newestShows("В работе")) << "paid, the request is in work until its order ships";
    // A minute after the payment the office ships the order.
    serverClock->setCurrentDate(serverClock->currentDate() + std::chrono::minutes(1));
    // The shipping happens at the server, so the list is pulled to fetch the new status.
    driver.pullToRefresh(requests->customView()->tvRequestList());
    EXPECT_TRUE(newestShows("Выполнена")) << "shipped, the paid request is done";

    tapTab(*tabBar, 2);
    const auto profile = settledIn<ProfileViewController>(*tab(*tabBar, 2));
    ASSERT_TRUE(profile);
    // The question's main button confirms, so answering it below carries the logout out.
    driver.tap(profile->customView()->btnLogout());
    EXPECT_EQ(answerAlert(), "Выйти из учётной записи?");
    EXPECT_TRUE(settledTop<LoginViewController>()) << "a logout leads to sign-in";
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
}

// The access token runs out while the customer browses: the next screen loads after one quiet refresh.
TEST_F(AppJourneyTest, AnAccessTokenThatExpiresMidJourneyIsRenewedUnnoticed) {
    startApp();
    signInOnScreen();
    const auto tabBar = mainTabBar();
    ASSERT_TRUE(tabBar);
    ASSERT_TRUE(settledIn<CatalogViewController>(*tab(*tabBar, 0)));
    // Moved only after the catalogue has loaded, so the token was still good for the start and has
    // run out before the next request.
    serverClock->setCurrentDate(serverClock->currentDate() + std::chrono::minutes(16));

    EXPECT_TRUE(browseToProducts(*tabBar)) << "the catalogue goes on loading";
    EXPECT_FALSE(shownAlert());
    // Browsing sends several requests after the token ran out; one refresh has to serve them all.
    EXPECT_EQ(server->received(halden::Operation::updateAccessTokens).size(), 1u);
    EXPECT_EQ(root()->topViewController(), tabBar) << "still signed in";
}

// The back end goes away mid-journey: the customer is told there is no connection, stays signed in, and goes on
// where they were once it is back; the cart is still there.
TEST_F(AppJourneyTest, TheBackEndGoneMidJourneySaysTheServerIsUnreachableAndTheJourneyGoesOnWhenItReturns) {
    const Browsed browsed = startAndBrowse();
    const auto& tabBar = browsed.tabBar;
    const auto& list = browsed.list;
    const auto& products = browsed.orderable;
    ASSERT_TRUE(list);
    ASSERT_FALSE(products.empty());
    const auto cartService = resolve<CartService>();
    // Searches for the product and not for a cart of one line, since earlier lines are not removed
    // in this test.
    const auto inCart = [&](const std::string& id) {
        const auto& cart = cartService->cartRelay.value();
        return cart && std::any_of(cart->items.begin(), cart->items.end(), [&](const auto& line) { return line.product.id == id; });
    };
    const auto tile = tileOf(*list, products.front());
    ASSERT_TRUE(tile);
    driver.tap(tile->btnCart());
    // Both sides must have the product before the server stops. If only the app had it, the cart
    // could not be found again after the restart.
    ASSERT_TRUE(until([&] { return inCart(products.front()) && storeCartHolds(products.front()); }));

    stopServer();
    const auto catalog = tab(*tabBar, 0);
    // The catalogue tab is already selected here, so this tap pops its stack.
    tapTab(*tabBar, 0);
    const auto rootScreen = settledIn<CatalogViewController>(*catalog);
    ASSERT_TRUE(rootScreen) << "the selected tab's slot goes back to the catalogue's root";
    // The root still holds the categories from the first visit, so a category can be chosen
    // although no server answers.
    const auto& categories = std::dynamic_pointer_cast<CatalogViewModel>(rootScreen->viewModel())->categories();
    const auto first = std::find_if(categories.begin(), categories.end(), [](const auto& c) { return c.id == "cat-1"; });
    ASSERT_NE(first, categories.end());
    // Opening the category asks the stopped server for its content, and this request brings up the
    // message.
    driver.select(rootScreen->customView()->cvItems(), {0, int(first - categories.begin())});
    EXPECT_EQ(answerAlert(), "Сервер недоступен");
    EXPECT_EQ(root()->topViewController(), tabBar) << "still signed in";
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());

    startServerAgain();
    // The failed attempt may have left a level open; `browseToProducts` expects to begin at the
    // root.
    tapTab(*tabBar, 0);
    const auto again = browseToProducts(*tabBar);
    ASSERT_TRUE(again) << "the catalogue loads again";
    // Looks the tile up in the new list's screen, as the one tapped earlier belongs to the list
    // that was popped.
    const auto sameTile = tileOf(*again, products.front());
    ASSERT_TRUE(sameTile);
    EXPECT_TRUE(until([&] { return !sameTile->counter()->isHidden(); })) << "the product is still in the cart";
    tapTab(*tabBar, 4);
    const auto cart = settledIn<CartViewController>(*tab(*tabBar, 4));
    ASSERT_TRUE(cart);
    // Asks for rows on the screen as well as the product in the service's cart, so neither a blank
    // screen nor a different line passes.
    EXPECT_TRUE(until([&] { return cart->customView()->tvProductItems()->numberOfRows(0) > 0 && inCart(products.front()); }))
        << "nothing was lost";
}

}  // namespace
