/*
 * Checks the product card on a fake network and a clock moved by hand, through view state,
 * screenshots and the requests recorded. `open` prepares the product's answer, feeds the module
 * and pushes its controller; `openLoaded` goes on until the content shows. A test then taps
 * through `driver`, advances time and calls `settle` to lay the screen out before checking. The
 * lengths and order of those advances are part of what is tested, and an answer has to be prepared
 * before the action that requests it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/tests/ProductScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ScaleImageView.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/NetworkServiceError.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Decimal;
using halden::Operation;
using namespace product_card_testing;
using namespace std::chrono_literals;

// Searches depth first from `root`, itself included. Null means no such view exists, which tests
// also use to check that the pop-up has left the view tree.
template <class T>
std::shared_ptr<T> findInCardScreen(const std::shared_ptr<uikit::UIView>& root) {
    if (const auto found = std::dynamic_pointer_cast<T>(root)) return found;
    for (const auto& subview : root->subviews())
        if (const auto found = findInCardScreen<T>(subview)) return found;
    return nullptr;
}

class ProductScreenTest : public ProductScreenTestCase {
protected:
    ProductScreenTest() {
        // The factory holds its own shared pointer to the same fake, so it does not depend on the
        // fixture, and a test can still change `files->answer` after the card is built. It is
        // registered before `open` configures the module.
        DependencyProvider::shared().container().add<FileService>([files = files](di::Resolver&) { return files; });
    }

    // Opens the card as the catalogue does: fed, then pushed over the list.
    void open(const corvel::ProductFull& product = fullProduct()) {
        // Prepared before the module exists, so the load finds its answer whenever the card starts
        // it.
        network->answer(Operation::getProductInfo, product.toJson());
        auto module = ProductConfigurator::configure();
        module.module->moduleInput().product.accept(shortProduct(product.id, product.title, product.price));
        module.module->moduleInput().title.accept("Кровля");
        module.module->moduleOutput().product.asObservable()
            .subscribe([this](const corvel::ProductShort& related) { openedRelated.push_back(related.id); })
            .disposed(flowBag);
        controller = module.controller;
        // Pushed without animation, so the card is on top straight away and one `settle` is enough
        // to lay it out.
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }
    void openLoaded(const corvel::ProductFull& product = fullProduct()) {
        open(product);
        // Uses the two named waits instead of a fixed number, so the helper still reaches the
        // loaded state if either of them changes.
        driver.advance(network->delay + ProductViewModel::loadHold);
        settle();
        // The related section settles 100 ms after its list, and the overlay fades out.
        driver.advance(500ms);
        settle();
    }
    // Asks the collection for the cell on each call, so comparing two results shows whether a tile
    // was kept or replaced. Null means there is no such cell at the moment.
    std::shared_ptr<ProductsItemView> relatedTile(int index) {
        const auto cell = view->cvGoodsItems()->cellForItem(uikit::IndexPath::forItem(index, 0));
        return cell ? findInCardScreen<ProductsItemView>(cell) : nullptr;
    }

    std::shared_ptr<FakeFileService> files = std::make_shared<FakeFileService>();
    std::shared_ptr<ProductViewController> controller;
    std::shared_ptr<ProductView> view;
    std::vector<std::string> openedRelated;
    // Declared last and so destroyed first: the subscription, which captures `this`, ends before
    // `openedRelated` goes away.
    rx::DisposeBag flowBag;
};

TEST_F(ProductScreenTest, WhileLoadingOnlyTheHeaderAndTheOverlayShow) {
    open();
    // Falls inside the loading time that `openLoaded` waits out, so the content must still be
    // hidden.
    driver.advance(400ms);
    settle();
    EXPECT_TRUE(view->scrollView()->isHidden());
    EXPECT_TRUE(overlayShown(*view));
    EXPECT_FALSE(view->btnFavorite()->isUserInteractionEnabled());
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Кровля");
    EXPECT_SCREENSHOT(*window, "product-loading");
}

TEST_F(ProductScreenTest, AProductOnPromotion) {
    openLoaded();
    EXPECT_FALSE(view->scrollView()->isHidden());
    EXPECT_FALSE(overlayShown(*view));
    EXPECT_EQ(controller->title(), "Кровля");
    EXPECT_FALSE(view->promoRow()->isHidden());
    // `promotionEnd` is midnight UTC and the fixture sets the zone to UTC; any zone west of it
    // would show 30.12.2025 here.
    EXPECT_EQ(view->promoView()->lblDateExpireSale()->text(), "до 31.12.2025");
    EXPECT_EQ(view->infoView()->lblProductName()->text(), "Профлист С8 оцинкованный");
    // Prices are in hundredths and a whole amount drops its fraction: 123450 gives "1 234.50",
    // while 150000 gives "1 500".
    EXPECT_EQ(view->infoView()->lblPrice()->attributedText()->string(), "1 234.50 ₽/м²");
    EXPECT_EQ(view->infoView()->lblOldPrice()->attributedText()->string(), "1 500 ₽/м²");
    EXPECT_EQ(view->infoView()->lblPriceExpireDate()->text(), "Цена действует до 31.12.2025");
    EXPECT_FALSE(view->label()->isHidden());
    EXPECT_EQ(view->label()->text(), "Новинка");
    EXPECT_FALSE(view->addToCartRow()->isHidden());
    EXPECT_TRUE(view->btnAddToCart()->isEnabled());
    EXPECT_TRUE(view->counterRow()->isHidden());
    EXPECT_FALSE(view->propertiesContainer()->isHidden());
    EXPECT_FALSE(view->certificatesContainer()->isHidden());
    EXPECT_FALSE(view->stvRelatedGoodsContainer()->isHidden());
    EXPECT_EQ(view->imageViewer()->items().size(), 2u);
    EXPECT_EQ(view->btnFavorite()->icon()->name(), "icn_like");
    EXPECT_TRUE(view->btnFavorite()->isUserInteractionEnabled());
    EXPECT_SCREENSHOT(*window, "product-promotion");

    // Scrolls 700 points down to bring the related products into the second screenshot.
    driver.scroll(view->scrollView(), {0, 700});
    settle();
    EXPECT_SCREENSHOT(*window, "product-promotion-related");
}

TEST_F(ProductScreenTest, AProductWithoutPromotionInTheCart) {
    auto product = fullProduct();
    // The promotion's details and the `promotional` flag are separate fields, so both have to be
    // cleared.
    product.promotion.reset();
    product.promotional = false;
    product.label.reset();
    // An empty list, not an absent one, as with the suggestions below; the certificate and
    // description are absent altogether. The card has to hide its sections in both cases.
    product.images = std::vector<std::string>{};
    product.certificate.reset();
    product.description.reset();
    product.suggestions = std::vector<corvel::ProductShort>{};
    // The cart is filled before the card opens, so the card comes up with the counter in place of
    // the add button.
    resolve<CartService>()->cartRelay.accept(cartOf({line(shortProduct("prod-1", "Профлист", 1), Decimal::parse("12.5").value())}));
    openLoaded(product);
    EXPECT_TRUE(view->promoRow()->isHidden());
    EXPECT_FALSE(view->infoView()->lblOldPrice()->attributedText());
    EXPECT_FALSE(view->infoView()->lblPriceExpireDate()->text());
    EXPECT_TRUE(view->label()->isHidden());
    EXPECT_TRUE(view->imageViewer()->pageControl()->isHidden());
    EXPECT_TRUE(view->addToCartRow()->isHidden());
    EXPECT_FALSE(view->counterRow()->isHidden());
    EXPECT_EQ(view->countStepper()->lblInfo()->text(), "В корзине 12.5 м²");
    EXPECT_TRUE(view->descriptionContainer()->isHidden());
    EXPECT_TRUE(view->certificatesContainer()->isHidden());
    EXPECT_TRUE(view->stvRelatedGoodsContainer()->isHidden());
    EXPECT_SCREENSHOT(*window, "product-plain");
}

TEST_F(ProductScreenTest, AProductUnavailableInTheRegionUnderAContract) {
    resolve<UserDefaultsService>()->setCurrentContract(
        corvel::Contract{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"});
    resolve<AccountService>()->selectContract(
        corvel::Contract{.id = "c1", .title = "Поставка стройматериалов", .number = "12-34"});
    auto product = fullProduct();
    product.regionRestrictions = "Товар недоступен для заказа в вашем регионе";
    product.measureRestrictions = "Продаётся кратно 10 м²";
    product.preorderOnly = true;
    openLoaded(product);
    const auto& notices = view->infoView()->restrictionsStack()->arrangedSubviews();
    // One notice for the region, one for the measure and one for preorder.
    ASSERT_EQ(notices.size(), 3u);
    // The product still carries a price of 123450 and a promotion, so the data alone would give
    // all three texts checked here; the card has to replace the price and drop the other two.
    EXPECT_EQ(view->infoView()->lblPrice()->attributedText()->string(), "Цена по запросу");
    EXPECT_FALSE(view->infoView()->lblOldPrice()->attributedText());
    EXPECT_FALSE(view->infoView()->lblPriceExpireDate()->text());
    EXPECT_EQ(view->contractInfo()->lblTitle()->text(), "№12-34");
    EXPECT_FALSE(view->btnAddToCart()->isEnabled()) << "it cannot be ordered in the customer's region";
    EXPECT_DOUBLE_EQ(view->btnAddToCart()->alpha(), 0.7);
    EXPECT_SCREENSHOT(*window, "product-unavailable-region");

    // The 400 ms wait is the one that lets the pop-up open in the other tests, so its absence here
    // means that the tap was ignored and not that it was checked too early.
    driver.tap(view->btnAddToCart());
    driver.advance(400ms);
    settle();
    EXPECT_FALSE(controller->isCountInputShown()) << "no quantity can be typed for it";
    EXPECT_TRUE(network->callsOf(Operation::addCartItem).empty());
}

TEST_F(ProductScreenTest, TheQuantityPopUpSendsTheConfirmedQuantityThenCloses) {
    openLoaded();
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    // The server answers with the whole cart, and the counter's final "2.5" is checked after this
    // answer has arrived.
    network->answer(Operation::addCartItem, cartOf({line(product, Decimal::parse("2.5").value())}).toJson());
    driver.tap(view->btnAddToCart());
    driver.advance(400ms);
    settle();
    ASSERT_TRUE(controller->isCountInputShown());
    const auto input = findInCardScreen<CountInputView>(navigation->view());
    ASSERT_TRUE(input);
    EXPECT_SCREENSHOT(*window, "product-quantity-input");
    driver.type(input->tfInput()->tfInput(), "2.5");
    driver.tap(input->tfInput()->btnOk());
    settle();
    // Just the 1 ms of `settle` has passed since OK, so a typed quantity goes out at once, without
    // the wait that plus taps go through.
    const auto added = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].body->at("quantity"), corvel::decimalJson(Decimal::parse("2.5").value()));
    // Closing happens in stages: the pop-up still counts as shown right after the request, no
    // longer does 100 ms later, and its view is gone from the tree after the next, longer wait.
    EXPECT_TRUE(controller->isCountInputShown());
    driver.advance(100ms);
    EXPECT_FALSE(controller->isCountInputShown());
    driver.advance(network->delay + 400ms);
    settle();
    EXPECT_FALSE(findInCardScreen<CountInputView>(navigation->view()));
    EXPECT_FALSE(view->counterRow()->isHidden());
    EXPECT_EQ(view->countStepper()->lblInfo()->text(), "В корзине 2.5 м²");
}

// The dimmer is the card view's last subview, so it lies on top of the others, and x = 195 is the
// middle of the 390-point screen. Cancelling must leave neither a pop-up nor a request behind.
TEST_F(ProductScreenTest, ClosingThePopUpByTheDimmerSendsNothing) {
    openLoaded();
    driver.tap(view->btnAddToCart());
    driver.advance(400ms);
    settle();
    ASSERT_TRUE(controller->isCountInputShown());
    // Above the pop-up, where only the dimmer lies.
    driver.tap(view->subviews().back(), {195, 200});
    driver.advance(400ms);
    settle();
    EXPECT_FALSE(controller->isCountInputShown());
    EXPECT_FALSE(findInCardScreen<CountInputView>(navigation->view()));
    EXPECT_TRUE(network->callsOf(Operation::addCartItem).empty());
}

TEST_F(ProductScreenTest, QuickPlusTapsSendOneChangeWithTheLastQuantity) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    resolve<CartService>()->cartRelay.accept(cartOf({line(product, 1)}));
    openLoaded();
    network->answer(Operation::addCartItem, cartOf({line(product, 6)}).toJson());
    // Taps fall at 0, 100, 200, 300 and 400 ms and take the quantity from 1 to 6. At 500 ms
    // nothing has been sent, though the first tap is 500 ms old, so the wait counts from the
    // latest tap.
    for (int i = 0; i < 5; ++i) {
        driver.tap(view->countStepper()->btnIncrement());
        driver.advance(100ms);
    }
    EXPECT_TRUE(network->callsOf(Operation::addCartItem).empty());
    // Now 350 ms have passed since the last tap, which is enough for the single request carrying
    // 6.
    driver.advance(250ms);
    const auto added = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].body->at("quantity"), corvel::decimalJson(Decimal(6)));
    EXPECT_TRUE(view->aivCountChange()->isAnimating());
    // Covers the answer's delay; the spinner must stop once the answer is in.
    driver.advance(network->delay + 400ms);
    EXPECT_FALSE(view->aivCountChange()->isAnimating());
    EXPECT_EQ(view->countStepper()->count(), Decimal(6));
}

// Plus at 0, 400 and 700 ms on a slow network: the first change is on its way at the second tap, and its answer
// lands while the second step settles. Every tap counts on from what the counter showed.
TEST_F(ProductScreenTest, PlusTapsWhileACartAnswerLandsCountOnFromWhatTheCustomerTapped) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    resolve<CartService>()->cartRelay.accept(cartOf({line(product, 1)}));
    openLoaded();
    network->delay = 300ms;
    // Answers are queued in the order of the requests: a cart of 2 for the first, a cart of 4 for
    // the second.
    network->answers.push_back(cartOf({line(product, 2)}).toJson());
    network->answers.push_back(cartOf({line(product, 4)}).toJson());

    driver.tap(view->countStepper()->btnIncrement());
    driver.advance(400ms);
    settle();
    ASSERT_EQ(network->callsOf(Operation::addCartItem).size(), 1u) << "the first change is on its way";
    driver.tap(view->countStepper()->btnIncrement());
    // With the 1 ms that `settle` adds, 300 ms pass after the second tap. That is long enough for
    // the first answer to land, yet too short for the second step to be sent.
    driver.advance(299ms);
    settle();
    // The answer that landed says 2, but the counter must keep the 3 the customer has already
    // tapped; falling back to 2 would make the next tap give 3 instead of 4.
    ASSERT_EQ(view->countStepper()->count(), Decimal(3)) << "the answer to the first change has landed";
    driver.tap(view->countStepper()->btnIncrement());
    driver.advance(1s);
    settle();

    std::vector<Decimal> sent;
    // A quantity that cannot be read becomes -1, which matches no expected value, so the
    // comparison below fails and shows it.
    for (const auto& call : network->callsOf(Operation::addCartItem))
        sent.push_back(corvel::decimalInJson(call.body->at("quantity")).value_or(Decimal(-1)));
    // There is no 3 in the list: the third tap came before that step had settled, so the step went
    // out as 4.
    EXPECT_EQ(sent, (std::vector<Decimal>{Decimal(2), Decimal(4)}));
    EXPECT_EQ(view->countStepper()->lblInfo()->text(), "В корзине 4 м²");
}

TEST_F(ProductScreenTest, ATypedQuantityTheServerRefusesGoesBackToTheCartsQuantity) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    resolve<CartService>()->cartRelay.accept(cartOf({line(product, 1)}));
    openLoaded();
    network->answer(Operation::addCartItem, halden::NetworkServiceError::message("Товара нет на складе", 409));
    // With the product already in the cart, the pop-up is opened by tapping the counter itself.
    driver.tap(view->countStepper()->btnAction());
    driver.advance(400ms);
    settle();
    const auto input = findInCardScreen<CountInputView>(navigation->view());
    ASSERT_TRUE(input);
    ASSERT_TRUE(driver.focus(input->tfInput()->tfInput()));
    // Any quantity the field opens with has to go first, as typing adds to it: a leading "1" would
    // turn the 7 into 17.
    driver.deleteBackward(3);
    driver.type("7");
    driver.tap(input->tfInput()->btnOk());
    // Shorter than the answer's delay, so the refusal has not arrived and the counter still shows
    // the quantity asked for.
    driver.advance(50ms);
    settle();
    EXPECT_EQ(view->countStepper()->lblInfo()->text(), "В корзине 7 м²") << "the quantity asked for, while it is sent";

    driver.advance(network->delay + 400ms);
    settle();
    ASSERT_TRUE(shownAlert());
    // The refusal brings no new cart, so the counter returns to the 1 put into the cart at the
    // start.
    EXPECT_EQ(view->countStepper()->count(), Decimal(1));
    EXPECT_EQ(view->countStepper()->lblInfo()->text(), "В корзине 1 м²");
}

TEST_F(ProductScreenTest, AStepStillSettlingWhenTheCardIsClosedReachesTheCart) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    // Kept by the test, because the cart is checked after the card and its view are gone.
    const auto cartService = resolve<CartService>();
    cartService->cartRelay.accept(cartOf({line(product, 1)}));
    openLoaded();
    network->answer(Operation::addCartItem, cartOf({line(product, 2)}).toJson());
    driver.tap(view->countStepper()->btnIncrement());
    // Too short for the step to settle, so its request is still waiting when the card is popped.
    driver.advance(100ms);
    navigation->popViewController(false);
    settle();
    const std::weak_ptr<ProductViewController> weakController = controller;
    // The fixture's `controller` and `view` would otherwise keep the card alive, and the send on
    // release could not be seen.
    controller.reset();
    view.reset();
    ASSERT_TRUE(weakController.expired()) << "the card is gone before its step settled";
    EXPECT_EQ(network->callsOf(Operation::addCartItem).size(), 1u) << "sent as the card went";

    // The answer arrives with no card left to receive it, and must still bring the service's cart
    // to 2.
    driver.advance(network->delay + 400ms);
    const auto added = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].body->at("quantity"), corvel::decimalJson(Decimal(2)));
    EXPECT_EQ(cartService->cartRelay.value()->items.at(0).quantity, Decimal(2));
}

TEST_F(ProductScreenTest, ATappedPictureOpensFullScreenUntilClosed) {
    openLoaded();
    driver.tap(view->imageViewer()->itemsStack()->arrangedSubviews().at(0));
    driver.advance(400ms);
    settle();
    const auto zoom = controller->scaleImageView();
    ASSERT_TRUE(zoom);
    ASSERT_TRUE(zoom->image() && zoom->image()->encodedData());
    // Compares the encoded bytes with a newly drawn picture; `roofing(1)` is the second one, so
    // this shows that the tapped picture is the one opened.
    EXPECT_EQ(*zoom->image()->encodedData(), *roofing(0).encodedData()) << "the first picture";
    // The viewer is attached to the navigation view and not to the card's own.
    EXPECT_EQ(zoom->superview(), navigation->view());
    driver.tap(zoom->btnClose());
    driver.advance(400ms);
    settle();
    EXPECT_FALSE(controller->scaleImageView());
    // `zoom` still holds the view, so its missing superview shows that it was taken out of the
    // tree, not merely forgotten by the controller.
    EXPECT_FALSE(zoom->superview());
}

TEST_F(ProductScreenTest, TheCertificateIsDownloadedAndShared) {
    openLoaded();
    files->answer = FileModel{.fileId = "/docs//certificates/certificate-1.pdf",
                              .fileTitle = "Сертификат 1",
                              .contentType = "application/pdf",
                              .contentRange = "0-10/10",
                              .contentLenght = "10",
                              .fileUrl = "/tmp/docs/Сертификат 1.pdf"};
    // The section is opened first, since the download button belongs to its contents.
    driver.tap(view->certificatesContainer()->btnSelect());
    driver.advance(400ms);
    settle();
    EXPECT_TRUE(view->certificatesContainer()->expanded());
    driver.tap(view->certificate()->btnDownload());
    driver.advance(400ms);
    settle();
    const auto sheet = std::dynamic_pointer_cast<kits::UIActivityViewController>(controller->presentedViewController());
    ASSERT_TRUE(sheet);
    // The item is a URL path with the file name percent-encoded as UTF-8: "С" becomes %D0%A1 and
    // the space %20. The label checked next shows the same name decoded.
    EXPECT_EQ(sheet->activityItems().at(0).path, "/tmp/docs/%D0%A1%D0%B5%D1%80%D1%82%D0%B8%D1%84%D0%B8%D0%BA%D0%B0%D1%82%201.pdf");
    EXPECT_EQ(sheet->itemLabels().at(0)->text(), "Сертификат 1.pdf");
}

TEST_F(ProductScreenTest, TheFavouriteButtonFollowsTheMarkAndIgnoresTapsWhileBusy) {
    openLoaded();
    const auto& colors = UIConfig::shared().colors;
    EXPECT_EQ(view->btnFavorite()->tintColor(), colors.grayscale.gray_B4B4B4);
    network->answer(Operation::addToFavorites, corvel::Json());
    driver.tap(view->btnFavorite()->btnAction());
    // No time passes between the two taps, so this one arrives while the first request is still
    // under way and must not send another.
    driver.tap(view->btnFavorite()->btnAction());
    driver.advance(network->delay);
    settle();
    EXPECT_EQ(network->callsOf(Operation::addToFavorites).size(), 1u);
    EXPECT_EQ(view->btnFavorite()->icon()->name(), "icn_like_fill");
    EXPECT_EQ(view->btnFavorite()->tintColor(), colors.red.main);
}

TEST_F(ProductScreenTest, RelatedTilesChangeTheirQuantityAndOpenTheirCard) {
    openLoaded();
    // The first suggestion, "prod-2", which is tile 0.
    const auto related = fullProduct().suggestions->at(0);
    network->answer(Operation::addCartItem, cartOf({line(related, 1)}).toJson());
    driver.scroll(view->scrollView(), {0, 700});
    settle();
    const auto tile = relatedTile(0);
    ASSERT_TRUE(tile);
    // Kept to compare after the cart changes; a rebuilt tile would be a different object.
    const auto keptTile = relatedTile(1);
    driver.tap(tile->btnCart());
    // The tile's change waits out its own debounce before it is sent, then the answer takes the
    // network's delay.
    driver.advance(ProductTiles::quantityDebounce + network->delay);
    settle();
    const auto added = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].arguments.at("productId"), "prod-2");
    EXPECT_FALSE(relatedTile(0)->counter()->isHidden());

    ASSERT_EQ(relatedTile(1), keptTile) << "the cart change left the second tile as it was";
    driver.tap(keptTile->btnSelect());
    // Tile 1 is "prod-3". The module reports it during the tap, with no time advanced, and opening
    // the card is left to whoever listens.
    EXPECT_EQ(openedRelated, std::vector<std::string>{"prod-3"});
}

TEST_F(ProductScreenTest, APoppedCardIsReleased) {
    openLoaded();
    std::weak_ptr<ProductViewController> weakController = controller;
    std::weak_ptr<ProductViewModelProtocol> weakViewModel = controller->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    // This pop is started by the back button, so it is given time to finish before the stack is
    // checked.
    driver.advance(500ms);
    EXPECT_EQ(navigation->topViewController(), previous);
    controller.reset();
    view.reset();
    // `flowBag` still holds the subscription to the module's output here, so these checks also
    // fail if that subscription keeps the card or its view model alive.
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
}

}  // namespace
