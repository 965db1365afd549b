/*
 * Builds the fixed products, carts and texts used by the product card tests, along with a pinned
 * time zone and a fake file service. The builders nest: `fullProduct` is made from `shortProduct`
 * and `unit`, while `line` and `cartOf` wrap a product into a cart that tests put into the app or
 * turn into a server answer. Screen tests spell out the resulting strings, prices and ids, so a
 * value changed here has to be changed there too.
 */
#pragma once

#include <memory>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/TestSupport/LaterAnswers.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Products/ProductFull.h"
#include "Halden/NetworkServiceError.h"
#include "platform/kits/locale/TimeZone.h"

// Products, carts and texts the product card's tests share.
namespace product_card_testing {

// 31.12.2025 00:00 UTC.
inline constexpr std::int64_t promotionEnd = 1767139200;

inline corvel::MeasureUnit unit(std::string id, std::string shortTitle, int count = 1) {
    return {.id = std::move(id), .pluralTitle = std::nullopt, .shortTitle = std::move(shortTitle), .count = count};
}

// Prices are in hundredths of a rouble: 123450 appears on the card as "1 234.50 ₽". The picture
// path has a doubled slash, whereas `ProductScreenTestCase` stores the picture under an address
// with a single one.
inline corvel::ProductShort shortProduct(std::string id, std::string title, std::optional<std::int64_t> price) {
    return {.id = std::move(id),
            .title = std::move(title),
            .image = "/images//products/" + std::string("1.png"),
            .price = price,
            .measureUnit = unit("unit-pcs", "шт"),
            .promotion = std::nullopt,
            .promotional = std::nullopt,
            .label = std::nullopt};
}

// A roof sheet on promotion, with everything the card can show.
inline corvel::ProductFull fullProduct() {
    // The order of the suggestions matters: tests reach "prod-2" as tile 0 and "prod-3" as tile 1.
    // The first is on promotion, 450 against an old 600, and the second has a label instead.
    auto related = shortProduct("prod-2", "Саморез кровельный 4.8×35", 450);
    related.promotional = true;
    related.promotion = corvel::ProductPromotion{.oldPrice = 600, .endDate = promotionEnd};
    auto other = shortProduct("prod-3", "Планка конька", 129000);
    other.label = corvel::LabelModel{.title = "Хит", .color = "#27AE60"};
    // With no restrictions and `preorderOnly` false the product can be ordered; a test that needs
    // another state changes its own copy.
    return {.id = "prod-1",
            .title = "Профлист С8 оцинкованный",
            .description = "Лист для кровли и заборов.",
            .images = std::vector<std::string>{"/images//products/1.png", "/images/products/2.png"},
            .price = 123450,
            .promotion = corvel::ProductPromotion{.oldPrice = 150000, .endDate = promotionEnd},
            .promotional = true,
            .properties = std::vector<corvel::TitledValue>{{"Бренд", "Металл Профиль"}, {"Толщина", "0.45 мм"}},
            .measureUnit = unit("unit-sqm", "м²"),
            .additionalMeasureUnits = std::vector<corvel::MeasureUnit>{unit("unit-pack", "уп", 10)},
            .certificate = corvel::Certificate{.title = "Сертификат 1", .url = "/docs//certificates/certificate-1.pdf"},
            .regionRestrictions = std::nullopt,
            .measureRestrictions = std::nullopt,
            .preorderOnly = false,
            .suggestions = std::vector<corvel::ProductShort>{related, other},
            .label = corvel::LabelModel{.title = "Новинка", .color = "#E91E42"}};
}

// The line's unit is "шт", yet the counter of a card whose product is sold by "м²" still reads "В
// корзине 12.5 м²", so the unit shown is the card's.
inline corvel::CartItem line(const corvel::ProductShort& product, corvel::Decimal quantity) {
    return {.product = product, .quantity = quantity, .isAvailable = true, .isAvailableRegion = true};
}

// The total stays 0 whatever the items cost, so it cannot be used to check sums.
inline corvel::Cart cartOf(std::vector<corvel::CartItem> items) {
    return {.items = std::move(items), .suggestions = std::nullopt, .totalPrice = 0};
}

// "%@" marks where the date goes: "до %@" becomes "до 31.12.2025".
inline std::map<std::string, std::string> russianTexts() {
    return {{"common_error", "Ошибка"},
            {"common_cancel", "Отмена"},
            {"common_ok", "ОК"},
            {"cart_priceView_undefined_title", "Цена по запросу"},
            {"products_list_noPrice", "Цена по запросу"},
            {"products_list_promo", "Акция"},
            {"products_list_promo_expireDate", "до %@"},
            {"products_list_no_contract", "Без договора"},
            {"products_card_addToCart", "В корзину"},
            {"products_card_cartCount", "В корзине"},
            {"products_card_certificates", "Сертификаты"},
            {"products_card_countInput_title", "Количество"},
            {"products_card_description", "Описание"},
            {"products_card_preorderOnly", "Только под заказ"},
            {"products_card_priceExpireDate", "Цена действует до %@"},
            {"products_card_properties", "Характеристики"},
            {"products_card_suggestions_title", "Рекомендуем"},
            {"mainMenu_catalog", "Каталог"}};
}

// Dates in tests read the same everywhere.
class UtcTimeZone {
public:
    UtcTimeZone() { kits::TimeZone::setCurrent(*kits::TimeZone::named("UTC")); }
    ~UtcTimeZone() { kits::TimeZone::setCurrent(saved_); }

private:
    // Member initialisers run before the constructor body, so this holds the earlier zone by the
    // time UTC is set.
    kits::TimeZone saved_ = kits::TimeZone::current();
};

// Hands out one prepared download and records what it was asked for.
class FakeFileService final : public FileService {
public:
    // Fails at once, so a card that used this download instead of the published one would get an
    // error.
    rx::Single<FileModel> downloadFile(std::optional<std::string>, std::string) override {
        return rx::Single<FileModel>::error(halden::NetworkServiceError::message("not used"));
    }
    // The request is recorded before it is answered, and `answer` is read at the call, so a test
    // sets it before the tap that starts the download.
    rx::Single<FileModel> downloadPublishedFile(std::string path, std::string fileTitle) override {
        asked.emplace_back(std::move(path), std::move(fileTitle));
        return answerLater<FileModel>(answer);
    }

    std::vector<std::pair<std::string, std::string>> asked;
    // Starts as a failure; a test that needs a file puts a `FileModel` here.
    std::variant<FileModel, rx::Error> answer = halden::NetworkServiceError::message("no file");
};

}  // namespace product_card_testing
