/*
 * Builds cart records for tests and gives them two fixtures to run in. A test makes products,
 * wraps them in cart lines and reads screens whose texts CartTestCase installs for the length of
 * the test. CartScreenTestCase adds a window with a navigation controller at its root: a test puts
 * a screen on that stack, calls settle to let time pass and layout happen, then inspects the views
 * or shownAlert. The localization service and the main screen are shared by the whole process, so
 * the destructors reset what the constructors changed.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/Resources/R.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Contact/Office.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

// Records and texts the cart tab's tests share.
namespace cart_testing {

// Passing std::nullopt as the unit leaves measureUnit unset, and a std::nullopt price makes a
// product without a price; leaving the unit out gives metres.
inline corvel::ProductShort product(std::string id, std::string title, std::optional<std::int64_t> price,
                                    std::optional<std::string> unit = "м") {
    corvel::ProductShort result;
    result.id = std::move(id);
    result.title = std::move(title);
    result.price = price;
    if (unit) {
        corvel::MeasureUnit measure;
        measure.shortTitle = *unit;
        result.measureUnit = measure;
    }
    return result;
}

// The quantity must be text that Decimal::parse accepts, because its result is dereferenced at
// once. The two flags are independent, so a line can be in stock yet not offered in the region, or
// the other way round.
inline corvel::CartItem line(corvel::ProductShort product, std::string quantity, bool available = true,
                             bool availableInRegion = true) {
    return corvel::CartItem{.product = std::move(product),
                            .quantity = *corvel::Decimal::parse(quantity),
                            .isAvailable = available,
                            .isAvailableRegion = availableInRegion};
}

// Hours and address are the same for each office built here, so tests tell offices apart by id,
// title or coordinates. Pass std::nullopt for a coordinate to get an office without a place on the
// map.
inline corvel::Office office(std::string id, std::string title, std::optional<double> lat, std::optional<double> lon) {
    return corvel::Office{.id = std::move(id),
                          .title = std::move(title),
                          .workingHours = "Пн–Пт 8:00–19:00",
                          .address = "ул. Складская, 12",
                          .lat = lat,
                          .lon = lon};
}

// The Russian texts of the demo back end that these screens show.
inline std::map<std::string, std::string> cartTexts() {
    // The items title packs three Russian plural forms into one string, split by semicolons: 1
    // товар, 2 товара, 5 товаров. Their order matters.
    return {{"common_error", "Ошибка"},
            {"common_cancel", "Отмена"},
            {"cart_emptyCart_buttonCatalog", "Перейти в каталог"},
            {"cart_emptyCart_description", "Добавьте товары из каталога"},
            {"cart_emptyCart_title", "Корзина пуста"},
            {"cart_main_buttonCreateRequest", "Оформить заявку"},
            {"cart_main_product_items_title", "товар;товара;товаров"},
            {"cart_main_suggestionButtonAdd_title", "В корзину"},
            {"cart_main_suggestion_title", "С этим покупают"},
            {"cart_main_title", "Корзина"},
            {"cart_main_totalPrice_title", "Итого"},
            {"cart_priceView_notAvailableRegion_title", "Недоступно в вашем регионе"},
            {"cart_priceView_notAvailable_title", "Нет в наличии"},
            {"cart_priceView_undefined_title", "Цена по запросу"},
            {"mainMenu_cart", "Корзина"},
            {"products_list_no_contract", "Выберите договор, чтобы видеть цены"},
            {"order_alert_createRequestSuccess_description", "Заявка создана. Менеджер свяжется с вами"},
            {"order_deliveryType_addressOnMapChoose_title", "Выбрать на карте"},
            {"order_deliveryType_comment_hint", "Комментарий"},
            {"order_deliveryType_delivery", "Доставка"},
            {"order_deliveryType_deliviryAddress_hint", "Адрес доставки"},
            {"order_deliveryType_pickup", "Самовывоз"},
            {"order_deliveryType_price_information", "Стоимость доставки рассчитает менеджер"},
            {"order_deliveryType_requestOrder_title", "Отправить заявку"},
            {"order_deliveryType_title", "Способ получения"},
            {"order_pickupAddress_list", "Списком"},
            {"order_pickupAddress_map", "На карте"},
            {"order_success_toCatalog", "В каталог"},
            {"order_success_toOrderList", "К заявкам"}};
}

}  // namespace cart_testing

// The app's container on a fake network with the demo back end's texts.
class CartTestCase : public AppContainerTest {
protected:
    // Runs after the container fixture is built and before a derived fixture's members, so views
    // created there already find these texts.
    CartTestCase() { LocalizationService::shared()->replaceStrings(cart_testing::cartTexts()); }
    // The empty map keeps the cart's texts from reaching the next test in the same process.
    ~CartTestCase() override { LocalizationService::shared()->replaceStrings({}); }
};

// The screens of this area in a phone-sized window under a navigation stack, with the app's fonts.
class CartScreenTestCase : public CartTestCase {
protected:
    // The screen bounds and the window frame both use this size, so the window fills the screen
    // exactly.
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    // GoogleTest calls this once per suite, before the first fixture object exists. A derived
    // fixture that declares its own SetUpTestSuite hides this one and has to call it.
    static void SetUpTestSuite() {
        render::Backend::start();
        // The registered name is the file name without its extension: "Sample-Bold.ttf" becomes
        // "Sample-Bold".
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }
    CartScreenTestCase() {
        // Must be read before setBounds overwrites it, since the destructor puts this value back.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        navigation->setNavigationBarHidden(true, false);
        // With 47 points off the top and 34 off the bottom, 763 of the 844 points of height are
        // left for safe-area content.
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~CartScreenTestCase() override { uikit::UIScreen::main().setBounds(savedScreen_); }

    // Runs the run loop's turns due by now, with their layout and commits.
    void settle(platform::Duration duration = std::chrono::milliseconds(1)) {
        // Time moves first so that the layout pass sees what the due work changed. Pass a longer
        // duration for work scheduled further ahead than one millisecond.
        driver.advance(duration);
        window->layoutIfNeeded();
    }
    // Null means either that nothing is presented or that the presented controller is of another
    // type, so check the result before using it.
    std::shared_ptr<VedraAlertController> shownAlert() const {
        return std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();

private:
    uikit::CGRect savedScreen_;
};
