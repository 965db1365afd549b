/*
 * Walks one customer path through the catalogue screens against a loopback server and checks both
 * what the screens show and what the server stores. The fixture builds the window, the navigation
 * stack and the shared image loader; `until` drives time, layout and a condition together, and
 * `pushed` and `topAs` build on it to follow the stack. The test first reads the product straight
 * from the gateway and takes its expected values from there. The steps run in a fixed order, since
 * each one starts from the screen and cart the one before it left.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/CatalogCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Search/SearchViewController.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ScaleImageView.h"
#include "App/AppLayers/Presentation/UIKit/Views/SearchView/SearchContentView.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/images/ImageLoader.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// Searches depth first and tests `root` before its subviews, so the outermost match wins. The
// result is null when no view of type `T` is found; `root` itself must not be null.
template <class T>
std::shared_ptr<T> findInCardJourney(const std::shared_ptr<uikit::UIView>& root) {
    if (const auto found = std::dynamic_pointer_cast<T>(root)) return found;
    for (const auto& subview : root->subviews())
        if (const auto found = findInCardJourney<T>(subview)) return found;
    return nullptr;
}

// The demo customer, signed in against the loopback back end, runs the catalogue tab: searches a product by its
// name, opens its card, zooms a picture, puts it into the cart, opens a related product and goes back to the root.
class ProductCardJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    ProductCardJourneyTest() {
        // The loader gets the loopback server's host and certificate, so product pictures can be
        // fetched from it over its own certificate, and it caches them under the test device's
        // home folder.
        kits::ImageLoader::setShared(std::make_shared<kits::ImageLoader>(
            kits::ImageLoader::Options{.serverHost = server->host(),
                                       .cacheDirectory = device.home.path() / "images",
                                       .extraCaFile = server->certificatePath().string()}));
        // Insets of 47 and 34 leave 763 of the 844 points of height clear.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    // Clears the shared loader, so that a later test does not inherit one bound to this test's
    // server.
    ~ProductCardJourneyTest() override { kits::ImageLoader::setShared(nullptr); }

    void signIn() {
        // The qualified name is needed: a plain `signIn()` would call this method again without
        // end. The cart is fetched right after, so the journey starts with the cart already
        // loaded.
        LoopbackAppTest::signIn();
        loopback::testing::await(resolve<CartService>()->getCart());
    }
    // Lets layout, animations and the server's answers run until `condition` holds.
    bool until(const std::function<bool()>& condition) {
        // The condition is called again after each 50 ms step, for up to 20 seconds, so anything
        // it does besides checking is repeated as well. Layout runs before the check, which
        // therefore sees views already laid out.
        return platform::runMainLoopUntil(
            [&] {
                driver.advance(50ms);
                window->layoutIfNeeded();
                return condition();
            },
            std::chrono::seconds(20));
    }
    // Waits for a controller of that kind on top, then for its push to end (a pushing stack takes no touches).
    template <class Controller>
    bool pushed() {
        // A timeout comes back as false, so callers wrap this in `ASSERT_TRUE` to stop before they
        // touch a screen that never came.
        if (!until([&] { return topAs<Controller>() != nullptr; })) return false;
        driver.advance(1s);
        window->layoutIfNeeded();
        return true;
    }
    // Null means another kind of controller is on top, which lets waits use this as a test as well
    // as a getter.
    template <class Controller>
    std::shared_ptr<Controller> topAs() const {
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }
    // Looks at direct subviews only, so the view passed in must be the one that hosts the overlay.
    static bool busy(const uikit::UIView& view) {
        for (const auto& subview : view.subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return true;
        return false;
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
};

TEST_F(ProductCardJourneyTest, SearchOpenZoomAddToCartOpenARelatedProductAndGoBack) {
    signIn();
    // Titles, ids and suggestions are compared with this answer instead of literals, so the checks
    // follow the server's demo data.
    const auto wanted = await(resolve<halden::ProductAPIGateway>()->getProductInfo("prod-1"));
    // Later steps open the first picture and take `suggestions->front()`, which needs a non-empty
    // list.
    ASSERT_TRUE(wanted.suggestions && !wanted.suggestions->empty());
    ASSERT_TRUE(wanted.images && !wanted.images->empty());

    auto coordinator = CatalogCoordinator::create(navigation, {});
    addChildCoordinator(*navigation, coordinator);
    coordinator->start();
    // The test gives up its own reference, so from here on it is not the one keeping the
    // coordinator alive.
    coordinator.reset();
    const auto root = topAs<CatalogViewController>();
    ASSERT_TRUE(root);
    ASSERT_TRUE(until([&] { return !busy(*root->customView()); }));
    driver.advance(1s);

    // Search by the product's name.
    driver.tap(root->customView()->tvSearch());
    ASSERT_TRUE(pushed<SearchViewController>());
    const auto searchView = topAs<SearchViewController>()->customView()->contentView();
    driver.type(searchView->rivSearch()->tfInput(), wanted.title);
    driver.tap(searchView->btnSearch());
    ASSERT_TRUE(pushed<ProductsListViewController>());
    const auto list = topAs<ProductsListViewController>();
    // Looks the cell up on each call, because it may not exist until the list has loaded; the
    // result is null until then.
    const auto firstTile = [&]() -> std::shared_ptr<ProductsItemView> {
        const auto cell = list->customView()->cvGoodsItems()->cellForItem(uikit::IndexPath::forItem(0, 0));
        return cell ? findInCardJourney<ProductsItemView>(cell) : nullptr;
    };
    ASSERT_TRUE(until([&] { return firstTile() && firstTile()->model()->title == wanted.title; }));

    // Its card.
    driver.tap(firstTile()->btnSelect());
    ASSERT_TRUE(pushed<ProductViewController>());
    auto card = topAs<ProductViewController>();
    const auto cardView = card->customView();
    ASSERT_TRUE(until([&] { return !cardView->scrollView()->isHidden() && !busy(*cardView); }));
    EXPECT_EQ(cardView->infoView()->lblProductName()->text(), wanted.title);
    EXPECT_EQ(card->title(), wanted.title) << "the card carries the search text";

    // Zoom its first picture once it has come from the server.
    const auto firstPage = cardView->imageViewer()->itemsStack()->arrangedSubviews().at(0);
    // The tap sits inside the condition and is repeated after each 50 ms step until the viewer
    // appears, since a single tap could come before the picture has.
    ASSERT_TRUE(until([&] {
        driver.tap(firstPage);
        return card->scaleImageView() != nullptr;
    }));
    const auto zoom = card->scaleImageView();
    driver.tap(zoom->btnClose());
    ASSERT_TRUE(until([&] { return card->scaleImageView() == nullptr; }));

    // Into the cart: 2.5 of it.
    driver.tap(cardView->btnAddToCart());
    ASSERT_TRUE(until([&] { return card->isCountInputShown(); }));
    // The search starts at the navigation view, so it also reaches views laid over the card's own.
    const auto input = findInCardJourney<CountInputView>(navigation->view());
    ASSERT_TRUE(input);
    driver.type(input->tfInput()->tfInput(), "2.5");
    driver.tap(input->tfInput()->btnOk());
    ASSERT_TRUE(until([&] { return !cardView->counterRow()->isHidden() && !card->isCountInputShown(); }));
    EXPECT_EQ(cardView->countStepper()->count(), corvel::Decimal::parse("2.5"));
    // Reads the cart through the gateway, so this proves that 2.5 reached the server and not just
    // the counter.
    const auto serverCart = await(resolve<halden::CartAPIGateway>()->getCart());
    ASSERT_TRUE(serverCart);
    const auto line = std::find_if(serverCart->items.begin(), serverCart->items.end(),
                                   [&](const corvel::CartItem& item) { return item.product.id == wanted.id; });
    // Must stop the test here, as the next check dereferences `line`.
    ASSERT_NE(line, serverCart->items.end());
    EXPECT_EQ(line->quantity, corvel::Decimal::parse("2.5"));

    // A related product's own card.
    const auto related = wanted.suggestions->front();
    driver.scroll(cardView->scrollView(), {0, 700});
    ASSERT_TRUE(until([&] {
        const auto cell = cardView->cvGoodsItems()->cellForItem(uikit::IndexPath::forItem(0, 0));
        return cell && findInCardJourney<ProductsItemView>(cell);
    }));
    driver.tap(findInCardJourney<ProductsItemView>(cardView->cvGoodsItems()->cellForItem(uikit::IndexPath::forItem(0, 0)))
                   ->btnSelect());
    // `pushed` would return at once here, because the first card is a `ProductViewController` too;
    // the new card is recognised by being a different object.
    ASSERT_TRUE(until([&] { return topAs<ProductViewController>() && topAs<ProductViewController>() != card; }));
    driver.advance(1s);
    auto relatedCard = topAs<ProductViewController>();
    ASSERT_TRUE(until([&] { return !relatedCard->customView()->scrollView()->isHidden(); }));
    EXPECT_EQ(relatedCard->customView()->infoView()->lblProductName()->text(), related.title);
    // The related card keeps the search text as its title, while its product name is the related
    // product's own.
    EXPECT_EQ(relatedCard->title(), wanted.title);

    // Back to the root, one screen at a time; every screen left is released.
    std::weak_ptr<ProductViewController> weakCard = card;
    std::weak_ptr<ProductViewController> weakRelated = relatedCard;
    // The test's own strong references have to go before the release checks below. `cardView` is
    // still held, so those checks also fail if the view owns its controller.
    card.reset();
    relatedCard.reset();
    while (navigation->viewControllers().size() > 1) {
        // The size is taken before the tap, so the wait below ends once this screen has left the
        // stack.
        const auto count = navigation->viewControllers().size();
        const auto header = findInCardJourney<HeaderView>(navigation->topViewController()->view());
        ASSERT_TRUE(header);
        driver.tap(header->btnBack()->btnAction());
        ASSERT_TRUE(until([&] { return navigation->viewControllers().size() < count; }));
        driver.advance(1s);
    }
    // Compares the object, not just its type: it must be the same root the journey began with.
    EXPECT_EQ(navigation->topViewController(), root);
    driver.advance(1s);
    EXPECT_TRUE(weakCard.expired());
    EXPECT_TRUE(weakRelated.expired());
}

}  // namespace
