/*
 * Exercises the promotion card as a whole: the configurator builds the screen, a navigation
 * controller shows it, and the checks look at its views, its pixels and the module's output. The
 * tests share a fixture whose open() does the building and leaves the controller, view and input
 * relay behind for later steps. Changes made after that need settle() or driver.advance() before
 * their effect is checked.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/Promotion/PromotionView.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionScreenTestCase.h"
#include "App/AppLayers/Presentation/Modules/Main/Promontion/tests/PromotionTestSupport.h"
#include "App/AppLayers/Presentation/UIKit/ImageViewer/ImageViewerItemView.h"
#include "platform/rx/DisposeBag.h"

// After the reactive streams, whose emit() Qt's keyword macro would rewrite.
#include <QColor>
#include <QImage>

#include "platform/render/testing/ViewPixels.h"

namespace {

using corvel::Promotion;
using namespace std::chrono_literals;

class PromotionScreenTest : public PromotionScreenTestCase {
protected:
    // May be called more than once in a test: another screen is pushed, and controller, view and
    // input then refer to the newest. The catalogue requests are not cleared in between.
    void open(const Promotion& promotion) {
        auto module = PromotionConfigurator::configure(promotion);
        controller = module.controller;
        // A copy of the relay that still feeds the view model; the test that swaps the promotion
        // relies on this.
        input = module.module->moduleInput().promotion;
        module.module->moduleOutput().showCatalog.asObservable().subscribe([this](const Promotion& p) { catalogs.push_back(p.id); }).disposed(bag);
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }
    // Gives a subview's frame in the coordinates of the scrolled content, so views nested at
    // different depths, such as the wrapped button and the description, can be compared.
    uikit::CGRect inContent(const std::shared_ptr<uikit::UIView>& subview) {
        return subview->convert(subview->bounds(), view->containerScrollView().get());
    }

    std::shared_ptr<PromotionViewController> controller;
    std::shared_ptr<PromotionView> view;
    rx::BehaviorRelay<std::optional<Promotion>> input{std::nullopt};
    // Ids of the promotions whose products were asked for, in order of the requests.
    std::vector<std::string> catalogs;
    rx::DisposeBag bag;
};

TEST_F(PromotionScreenTest, TheCardShowsThePicturesTheTextsAndTheButtonRightBelowThem) {
    Promotion promotion = samplePromotion("promo-1", "Тёплый дом: утеплители -15%");
    promotion.description = "Скидка 15% на минеральную вату, пенополистирол и пароизоляцию во всех офисах до конца "
                            "месяца. Доставка на объект — бесплатно при заказе от 30 000 ₽.";
    open(promotion);
    EXPECT_EQ(controller->title(), "Тёплый дом: утеплители -15%");
    EXPECT_EQ(view->lblTitle()->text(), "Тёплый дом: утеплители -15%");
    EXPECT_EQ(view->btnCatalog()->currentTitle(), "Товары акции");
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Каталог");
    EXPECT_EQ(view->headerView()->topContent(), view->contractView());
    // The sample promotion brings two pictures, which is also why the dots are expected.
    EXPECT_EQ(view->pvPromoImages()->items().size(), 2u);
    EXPECT_FALSE(view->pvPromoImages()->pageControl()->isHidden());
    const auto description = inContent(view->lblDescription());
    const auto button = inContent(view->btnCatalog());
    // The 32 is the stack's spacing of 6 plus the wrapper's top inset of 26.
    EXPECT_DOUBLE_EQ(button.origin.y, description.origin.y + description.size.height + 32);
    EXPECT_DOUBLE_EQ(button.size.height, 48);
    // Nothing follows the button but the wrapper's bottom inset of 28, so the content ends there.
    EXPECT_DOUBLE_EQ(view->containerScrollView()->bounds().size.height, button.origin.y + button.size.height + 28);
    EXPECT_SCREENSHOT(*window, "promotion-card");
}

// Missing and empty picture lists must look alike. The dots depend on the page count: hidden for
// one page, shown from two on.
TEST_F(PromotionScreenTest, APromotionWithoutPicturesShowsOnePlaceholderPageWithoutDots) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> images;
        bool dotsHidden;
    };
    for (const Case& c : {Case{"none", std::nullopt, true}, Case{"empty", std::vector<std::string>{}, true},
                          Case{"one", std::vector<std::string>{"/a.png"}, true},
                          Case{"two", std::vector<std::string>{"/a.png", "/b.png"}, false}}) {
        SCOPED_TRACE(c.name);
        Promotion promotion = samplePromotion("promo-1");
        promotion.images = c.images;
        open(promotion);
        EXPECT_EQ(view->pvPromoImages()->pageControl()->isHidden(), c.dotsHidden);
        // The picture count with a floor of one: no list gives max(1, 0) = 1, the placeholder's
        // page, and two pictures give 2.
        EXPECT_EQ(view->pvPromoImages()->itemsStack()->arrangedSubviews().size(), std::max<std::size_t>(1, c.images ? c.images->size() : 0));
    }
}

// The pictures' corners are rounded: the picture (its placeholder's soft blue until it comes) takes the card's
// 327 × 168 and reaches the middle of each of its edges, while at each corner the screen's white shows.
TEST_F(PromotionScreenTest, ThePicturesHaveRoundedCorners) {
    open(samplePromotion("promo-1"));
    const auto& pages = view->pvPromoImages()->itemsStack()->arrangedSubviews();
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto& picture = *std::dynamic_pointer_cast<ImageViewerItemView>(page)->iv();
        EXPECT_NEAR(picture.bounds().width(), 327, 0.01);
        EXPECT_NEAR(picture.bounds().height(), 168, 0.01);
        EXPECT_EQ(picture.layer().cornerRadius(), 10);
    }
    // The first page is the one on the screen.
    const auto& picture = *std::dynamic_pointer_cast<ImageViewerItemView>(pages.front())->iv();
    // Without an image the edge checks below would have nothing to find.
    ASSERT_TRUE(picture.image());
    const QImage pixels = render::testing::pixelsOf(picture, 3);
    // The last valid indices, so the sample points, one pixel in from the border, stay inside the
    // image.
    const int right = pixels.width() - 1, bottom = pixels.height() - 1;
    const auto isWhite = [](const QColor& colour) {
        // Leaves room for slight blending: 250 in each channel counts as white, 245 does not.
        return colour.red() > 245 && colour.green() > 245 && colour.blue() > 245;
    };
    // Even at one pixel per unit, the middle of pixel (1, 1) is about 12 from the rounding's
    // centre at (10, 10), beyond the radius of 10, so it must show the background.
    for (const QPoint corner : {QPoint(1, 1), QPoint(right - 1, 1), QPoint(1, bottom - 1), QPoint(right - 1, bottom - 1)})
        EXPECT_TRUE(isWhite(pixels.pixelColor(corner))) << corner.x() << ", " << corner.y();
    // The counter-check: a wholly white picture would pass the corner test but fails here.
    for (const QPoint edge : {QPoint(right / 2, 1), QPoint(1, bottom / 2), QPoint(right - 1, bottom / 2), QPoint(right / 2, bottom - 1)})
        EXPECT_FALSE(isWhite(pixels.pixelColor(edge))) << edge.x() << ", " << edge.y();
}

TEST_F(PromotionScreenTest, TheButtonAsksForTheProductsOfThePromotionShown) {
    open(samplePromotion("promo-1"));
    // Tapped before the swap, so the first request has to carry promo-1.
    driver.tap(view->btnCatalog());
    // Replaces the promotion on the open screen, with no new controller or view model.
    input.accept(samplePromotion("promo-2", "Сухие смеси по старой цене"));
    settle();
    EXPECT_EQ(view->lblTitle()->text(), "Сухие смеси по старой цене");
    driver.tap(view->btnCatalog());
    // A view model that held on to its first promotion would give promo-1 twice.
    EXPECT_EQ(catalogs, (std::vector<std::string>{"promo-1", "promo-2"}));
}

TEST_F(PromotionScreenTest, AnEmptyPromotionShowsThePlaceholderAndEmptyTexts) {
    // The title is kept; the fields that may be absent are all cleared.
    Promotion empty = samplePromotion("promo-empty", "Акция");
    empty.shortDescription.reset();
    empty.description.reset();
    empty.image.reset();
    empty.images.reset();
    open(empty);
    // Accepts an unset label text as well as an empty one.
    EXPECT_EQ(view->lblDescription()->text().value_or(""), "");
    EXPECT_SCREENSHOT(*window, "promotion-card-empty");
}

TEST_F(PromotionScreenTest, TheBackButtonPopsAndReleasesTheScreen) {
    open(samplePromotion("promo-1"));
    // Taken while the screen is alive; they watch it without keeping it.
    std::weak_ptr<PromotionViewController> weakController = controller;
    std::weak_ptr<PromotionViewModelProtocol> weakViewModel = controller->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    // Gives the pop time to finish before the stack is checked.
    driver.advance(500ms);
    EXPECT_EQ(navigation->topViewController(), previous);
    // The fixture's own pointers have to go first, or they would keep the screen alive whatever
    // the navigation did.
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    // The fixture still holds the input relay and the catalogue subscription here, so this also
    // shows that neither keeps the view model alive.
    EXPECT_TRUE(weakViewModel.expired());
}

}  // namespace
