/*
 * Fills a store with demo rows and writes the web files those rows point to. The steps run in a
 * fixed order (settings, files, catalogue, contacts, accounts), because later ones refer to what
 * earlier ones made, often by rebuilding an id from its pattern, such as "office-msk-1" or
 * "file-cert-3", without looking it up. A single Draw is passed by reference through the steps, so
 * adding, removing or moving one draw changes everything drawn after it. Dates are counted from
 * options.now, and password salts come from randomBytes, outside the Draw.
 */
#include "server/store/DemoData.h"

#include <array>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Corvel/Common/Json.h"
#include "platform/core/Fatal.h"
#include "server/store/Artwork.h"
#include "server/store/PrivateFiles.h"
#include "server/store/RussianTexts.h"
#include "server/store/Secrets.h"
#include "server/store/StoreRows.h"

namespace loopback {
namespace {

constexpr std::int64_t day = 24 * 60 * 60;

// A generator whose every draw is fixed by the seed on any platform (the standard distributions are not).
class Draw {
public:
    explicit Draw(std::uint64_t seed) : engine_(seed) {}
    // Gives 0 to bound - 1. The bound must not be zero, so a list picked from by this must not be
    // empty.
    std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
    // Both ends are included: between(1, 6) takes below(6), which is 0 to 5, and adds 1. `low`
    // must not exceed `high`.
    std::int64_t between(std::int64_t low, std::int64_t high) {
        return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
    }
    // chance(35) holds for the draws 0 to 34 of 100. It takes one draw whichever way it falls.
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    template <class T, std::size_t N>
    const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

private:
    // The standard fixes this engine's sequence for a given seed. Copying a Draw would copy the
    // state and repeat the same values, so pass it by reference.
    std::mt19937_64 engine_;
};

void writeFile(const std::filesystem::path& path, const std::string& content) { writePrivateFile(path, content); }

// A product's title names what it is (a noun) and then qualifies it with words that agree with the noun.
enum class Gender { masculine, feminine, neuter };

struct Noun {
    const char* text;
    Gender gender;
};

// A qualifier in its forms for a masculine, a feminine and a neuter noun; a phrase that does not agree (such as
// "по дереву") has the same text in each.
using Agreeing = std::array<const char*, 3>;

// The enumerators' order is the order of the forms: masculine 0, feminine 1, neuter 2. With
// feminine, {"белый", "белая", "белое"} gives "белая".
const char* agreeing(const Agreeing& forms, Gender gender) { return forms[static_cast<std::size_t>(gender)]; }

// How a group's title takes the words of its sub-groups' titles that agree with it.
enum class Agreement { masculine, feminine, neuter, plural };

// The agreement is the index into a SubGroupTitle, so its enumerators must keep the order of the
// four forms there.
struct GroupTitle {
    const char* text;
    Agreement agreement;
};

// A sub-group's title in its forms under a masculine, a feminine, a neuter and a plural group title; a noun or a
// phrase that does not agree (such as "По дереву") has the same text in each.
using SubGroupTitle = std::array<const char*, 4>;

// The arrays run in parallel. One index into `mids`, `nouns` and `midIcons` means the same group;
// one index into `leaves` and `kinds` means the same sub-group, once as a category title and once
// as a word in product titles. All the groups of a top share its sub-groups.
struct Top {
    const char* title;
    std::array<GroupTitle, 3> mids;
    std::array<SubGroupTitle, 3> leaves;
    // What the products of each group are; none shares its root with a kind, so no title says a word twice.
    std::array<std::vector<Noun>, 3> nouns;
    // What each sub-group stands for, as it qualifies a product. The products a group holds itself take them in turn.
    std::array<Agreeing, 3> kinds;
    // How the top and each of its groups are drawn: icons of the icon set in the top's colour. A group's
    // sub-groups and products take the group's icon.
    const char* icon;
    std::array<const char*, 3> midIcons;
    std::uint32_t colour;
};

using enum Gender;

// Positions become ids: the first entry is "cat-1", its second group "cat-1-2" and that group's
// third sub-group "cat-1-2-3". Moving or inserting an entry therefore changes which categories the
// ids in promotionSeeds mean. New tops go at the end; the smaller data set takes only the first
// two.
const std::array<Top, 6> catalogue{{
    {"Стеновые материалы", {{{"Кирпич", Agreement::masculine}, {"Блоки", Agreement::plural}, {"Камень", Agreement::masculine}}},
     {{{"Рядовой", "Рядовая", "Рядовое", "Рядовые"},
       {"Облицовочный", "Облицовочная", "Облицовочное", "Облицовочные"},
       {"Шамотный", "Шамотная", "Шамотное", "Шамотные"}}},
     {{{{"Кирпич", masculine}}, {{"Блок", masculine}, {"Газоблок", masculine}}, {{"Камень", masculine}, {"Плита", feminine}}}},
     {{{"рядовой", "рядовая", "рядовое"}, {"облицовочный", "облицовочная", "облицовочное"},
       {"шамотный", "шамотная", "шамотное"}}},
     "bricks", {"bricks", "grid-3x2-gap-fill", "minecart-loaded"}, 0xA60F2E},
    {"Кровля",
     {{{"Металлочерепица", Agreement::feminine}, {"Мягкая кровля", Agreement::feminine}, {"Водостоки", Agreement::plural}}},
     {{{"Матовый", "Матовая", "Матовое", "Матовые"},
       {"Глянцевый", "Глянцевая", "Глянцевое", "Глянцевые"},
       {"С покрытием", "С покрытием", "С покрытием", "С покрытием"}}},
     {{{{"Металлочерепица", feminine}, {"Лист", masculine}}, {{"Черепица", feminine}, {"Конёк", masculine}},
       {{"Желоб", masculine}, {"Колено", neuter}}}},
     {{{"матовый", "матовая", "матовое"}, {"глянцевый", "глянцевая", "глянцевое"},
       {"с покрытием", "с покрытием", "с покрытием"}}},
     "house-fill", {"house-fill", "houses-fill", "cloud-rain-fill"}, 0x004391},
    {"Сухие смеси", {{{"Цемент", Agreement::masculine}, {"Штукатурка", Agreement::feminine}, {"Клей", Agreement::masculine}}},
     {{{"Гипсовый", "Гипсовая", "Гипсовое", "Гипсовые"},
       {"Цементный", "Цементная", "Цементное", "Цементные"},
       {"Полимерный", "Полимерная", "Полимерное", "Полимерные"}}},
     {{{{"Смесь", feminine}, {"Раствор", masculine}}, {{"Штукатурка", feminine}}, {{"Клей", masculine}}}},
     {{{"гипсовый", "гипсовая", "гипсовое"}, {"цементный", "цементная", "цементное"},
       {"полимерный", "полимерная", "полимерное"}}},
     "bucket-fill", {"bag-fill", "paint-bucket", "bucket-fill"}, 0xD9822B},
    {"Изоляция",
     {{{"Утеплители", Agreement::plural}, {"Гидроизоляция", Agreement::feminine}, {"Пароизоляция", Agreement::feminine}}},
     {{{"Минвата", "Минвата", "Минвата", "Минвата"},
       {"Пенополистирол", "Пенополистирол", "Пенополистирол", "Пенополистирол"},
       {"Плёнки", "Плёнки", "Плёнки", "Плёнки"}}},
     {{{{"Утеплитель", masculine}, {"Мат", masculine}}, {{"Мембрана", feminine}, {"Полотно", neuter}},
       {{"Мембрана", feminine}, {"Барьер", masculine}}}},
     {{{"минераловатный", "минераловатная", "минераловатное"},
       {"пенополистирольный", "пенополистирольная", "пенополистирольное"}, {"плёночный", "плёночная", "плёночное"}}},
     "thermometer-snow", {"thermometer-snow", "droplet-half", "layers-fill"}, 0x2F80ED},
    {"Пиломатериалы", {{{"Доска", Agreement::feminine}, {"Брус", Agreement::masculine}, {"Фанера", Agreement::feminine}}},
     {{{"Обрезной", "Обрезная", "Обрезное", "Обрезные"},
       {"Строганый", "Строганая", "Строганое", "Строганые"},
       {"Сухой", "Сухая", "Сухое", "Сухие"}}},
     {{{{"Доска", feminine}}, {{"Брус", masculine}, {"Рейка", feminine}}, {{"Фанера", feminine}, {"Лист", masculine}}}},
     {{{"обрезной", "обрезная", "обрезное"}, {"строганый", "строганая", "строганое"}, {"сухой", "сухая", "сухое"}}},
     "tree-fill", {"rulers", "tree-fill", "layers-half"}, 0x8B5A2B},
    {"Крепёж", {{{"Саморезы", Agreement::plural}, {"Дюбели", Agreement::plural}, {"Анкеры", Agreement::plural}}},
     {{{"По дереву", "По дереву", "По дереву", "По дереву"},
       {"По металлу", "По металлу", "По металлу", "По металлу"},
       {"Кровельный", "Кровельная", "Кровельное", "Кровельные"}}},
     {{{{"Саморез", masculine}, {"Шуруп", masculine}}, {{"Дюбель", masculine}}, {{"Анкер", masculine}, {"Болт", masculine}}}},
     {{{"по дереву", "по дереву", "по дереву"}, {"по металлу", "по металлу", "по металлу"},
       {"кровельный", "кровельная", "кровельное"}}},
     "nut-fill", {"screwdriver", "nut-fill", "wrench-adjustable"}, 0x444444},
}};

// What each promotion is about, drawn on its banners, and the category whose products (its own and those below
// it) it holds.
struct PromotionSeed {
    // Drawn on both banners and quoted in the promotion's description.
    const char* title;
    Motif motif;
    // Must read "cat-" and then a number, since seedCatalogue parses the top's number from the
    // fifth character on; std::stoul throws if no number stands there.
    std::string_view categoryId;
};
// The place in this list gives the id: the first is "promo-1". promotionOf and seedCatalogue both
// count this way and have to agree.
const std::array<PromotionSeed, 4> promotionSeeds{{
    {"Весенние скидки на кровлю", {"house-fill", 0x004391}, "cat-2"},
    {"Тёплый дом: утеплители -15%", {"thermometer-snow", 0x2F80ED}, "cat-4-1"},
    {"Крепёж по оптовой цене", {"nut-fill", 0x444444}, "cat-6"},
    {"Кирпич месяца", {"bricks", 0xA60F2E}, "cat-1-1"},
}};

// The '-' check makes the match stop at a whole step of the id. "cat-4-1-2" lies within "cat-4-1",
// while "cat-10" does not lie within "cat-1" although it starts with it.
bool withinCategory(std::string_view categoryId, std::string_view ancestorId) {
    return categoryId == ancestorId ||
           (categoryId.starts_with(ancestorId) && categoryId.size() > ancestorId.size() && categoryId[ancestorId.size()] == '-');
}

// The promotion a product of `categoryId` may take part in, if any.
std::optional<std::string> promotionOf(std::string_view categoryId) {
    // The seeds' categories do not overlap, so at most one matches; if they did, the first in the
    // list would win.
    for (std::size_t i = 0; i < promotionSeeds.size(); ++i) {
        if (withinCategory(categoryId, promotionSeeds[i].categoryId)) return "promo-" + std::to_string(i + 1);
    }
    return std::nullopt;
}

// The first brand is also the value of the filter that seedAccount saves for each account.
const std::array<const char*, 6> brands{"Северстрой", "Камнеград", "ТеплоДом", "Кровмастер", "Стройресурс", "Волга"};
// A product's colour is filtered by its first form.
const std::array<Agreeing, 5> colours{{{"серый", "серая", "серое"},
                                       {"красный", "красная", "красное"},
                                       {"белый", "белая", "белое"},
                                       {"коричневый", "коричневая", "коричневое"},
                                       {"графит", "графит", "графит"}}};
const std::array<const char*, 4> countries{"Россия", "Беларусь", "Казахстан", "Финляндия"};

// `count` is kept as decimal text, since some units have a fraction, such as "2.5".
struct Unit {
    const char* id;
    const char* plural;
    const char* shortTitle;
    const char* count;
};
// The order matters: a product's main unit is drawn from the first four, and the last two are
// offered only as extra units. A new main unit must go before "unit-pack", and the bound of that
// draw must grow with it.
const std::array<Unit, 6> units{{
    {"unit-piece", "штуки", "шт.", "1"},
    {"unit-m2", "квадратные метры", "м²", "1"},
    {"unit-kg", "килограммы", "кг", "1"},
    {"unit-m", "погонные метры", "м", "1"},
    {"unit-pack", "упаковки", "уп.", "2.5"},
    {"unit-roll", "рулоны", "рул.", "10.5"},
}};

// Each region is served from the offices of its city: its contact, which the feedback form finds by the region's
// id, and its pickup offices bear that id. Phones are the city's own numbers.
struct Region {
    // "reg-" and a short code. officeId cuts off the first four characters, and the account seeds
    // and the regional sales restriction name these ids literally.
    const char* id;
    const char* title;
    std::int64_t offset;
    const char* city;
    // All but the last two digits of a number: seedSettings appends "00" for the region's own
    // phone, and seedContacts 11, 12 and 13 for its offices.
    const char* phoneStart;
    // The point around which seedContacts scatters the region's offices.
    double lat;
    double lon;
    std::array<const char*, 3> officeStreets;
    // Where the region's customers have requests delivered.
    std::array<const char*, 3> deliveryStreets;
};
const std::array<Region, 4> regions{{
    {"reg-msk", "Москва и область", 3, "Москва", "+7 495 215-40-", 55.7558, 37.6173,
     {"ул. Строителей, 12", "Складской пр., 4", "ш. Энтузиастов, 31"},
     {"ул. Лесная, д. ", "Профсоюзная ул., д. ", "ул. Большая Черкизовская, д. "}},
    {"reg-spb", "Санкт-Петербург", 3, "Санкт-Петербург", "+7 812 309-25-", 59.9343, 30.3351,
     {"пр. Обуховской Обороны, 70", "ул. Салова, 27", "Выборгское ш., 5"},
     {"Лиговский пр., д. ", "ул. Савушкина, д. ", "Московский пр., д. "}},
    {"reg-kzn", "Казань", 3, "Казань", "+7 843 211-60-", 55.7963, 49.1088,
     {"ул. Тэцевская, 9", "пр. Победы, 100", "ул. Восстания, 44"},
     {"ул. Баумана, д. ", "ул. Чистопольская, д. ", "пр. Ямашева, д. "}},
    {"reg-ekb", "Екатеринбург", 5, "Екатеринбург", "+7 343 288-70-", 56.8389, 60.6057,
     {"ул. Монтажников, 4", "ул. Черкасская, 25", "Сибирский тракт, 12"},
     {"ул. Малышева, д. ", "ул. Белинского, д. ", "ул. Викулова, д. "}},
}};

// The reference points into the constant table, so it stays valid for the whole run. An id that is
// not in the table is a mistake in the seeds and ends in platform::fatal.
const Region& regionOf(std::string_view id) {
    for (const auto& region : regions) {
        if (region.id == id) return region;
    }
    platform::fatal("The demo data has no region " + std::string(id));
}

// The region's office `n` (from 1); the first two of each region are pickup offices.
std::string officeId(const Region& region, std::size_t n) {
    // "reg-msk" with n = 1 gives "office-msk-1". seedContacts creates offices under these ids and
    // seedAccount rebuilds them for pickup requests.
    return "office-" + std::string(region.id).substr(4) + "-" + std::to_string(n);
}

void seedSettings(Database& db, const DemoOptions& options) {
    Statement setting(db, "INSERT INTO settings (key, value) VALUES (?, ?)");
    // The array's size must equal the number of rows. With fewer rows than that, the rest would
    // have a null key, which bind cannot turn into text.
    const std::array<std::pair<const char*, std::string>, 11> values{{
        {"lastSyncDate", std::to_string(options.now)},
        {"pdaId", "pda-personal-data"},
        {"serviceTerms", "/docs/service-terms.html"},
        {"privacyPolicy", "/docs/privacy-policy.html"},
        {"passwordComplexity", "^(?=.*[0-9])(?=.*[A-Za-zА-Яа-яЁё]).{8,}$"},
        {"promotionIcon", "/images/promotion-icon.png"},
        {"fileFragmentSize", "1000000"},
        {"logo", "/images/logo.png"},
        {"infoPartition1", "/docs/rules.html"},
        {"infoPartition2", "/docs/privacy-policy.html"},
        {"countryCode", "RU"},
    }};
    for (const auto& [key, value] : values) {
        setting.bind(1, key).bind(2, value).run();
        // A statement that has run must be reset before it is bound again, or the bind fails and
        // stops the program. The loops below do the same after each row.
        setting.reset();
    }
    // Stored under the key that the "pdaId" setting above holds as its value, so the two must
    // change together.
    setting.bind(1, "pda-personal-data")
        .bind(2, "Я даю согласие на обработку моих персональных данных: фамилии, имени, отчества, номера телефона и "
                 "адреса электронной почты — в целях исполнения заявок и информирования о их статусе.")
        .run();
    addMissingTexts(db);
    Statement region(db, "INSERT INTO regions (id, title, phone, time_offset, position) VALUES (?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < regions.size(); ++i) {
        region.bind(1, regions[i].id).bind(2, regions[i].title).bind(3, std::string(regions[i].phoneStart) + "00");
        region.bind(4, regions[i].offset);
        // The table's order becomes the stored position, counted from 0.
        region.bind(5, static_cast<std::int64_t>(i)).run();
        region.reset();
    }
    Statement unit(db, "INSERT INTO units (id, plural_title, short_title, count) VALUES (?, ?, ?, ?)");
    for (const auto& row : units) {
        unit.bind(1, row.id).bind(2, row.plural).bind(3, row.shortTitle).bind(4, row.count).run();
        unit.reset();
    }
}

// Writes each document to the web folder and records it in `files`, so that other rows can refer
// to it by id. The HTML pages are written without a row.
void seedFiles(Database& db, const std::filesystem::path& web, Draw& draw) {
    Statement file(db, "INSERT INTO files (id, path, title, content_type) VALUES (?, ?, ?, ?)");
    const auto document = [&](const std::string& id, const std::string& path, const std::string& title,
                              const std::string& content) {
        // Stored paths start with a slash, which has to be cut off: joining an absolute path to
        // `web` would discard `web`.
        writeFile(web / path.substr(1), content);
        file.bind(1, id).bind(2, path).bind(3, title).bind(4, "application/pdf").run();
        file.reset();
    };
    // The documents the app shows as pages; the files of the same names are their downloadable copies.
    const auto page = [&](const std::string& path, const std::string& title, const std::string& text) {
        // Title and text go into the HTML unescaped, so they must hold no markup characters.
        // seedSettings refers to these pages by their paths, which must match.
        writeFile(web / path.substr(1), "<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>" + title +
                                            "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>");
    };
    page("/docs/service-terms.html", "Условия обслуживания",
         "Поставщик отгружает товары подтверждённой заявки. Цены указаны в рублях с НДС.");
    page("/docs/privacy-policy.html", "Политика конфиденциальности",
         "Персональные данные хранятся только для исполнения заявок.");
    page("/docs/rules.html", "Правила", "Заявки обрабатываются по рабочим дням с 9 до 18.");
    document("file-service-terms", "/docs/service-terms.pdf", "Условия обслуживания",
             pdfDocument("Vedra: terms of service", {"1. The supplier delivers the goods of a confirmed request.",
                                                     "2. Prices are in roubles and include VAT."}));
    document("file-privacy", "/docs/privacy-policy.pdf", "Политика конфиденциальности",
             pdfDocument("Vedra: privacy policy", {"Personal data is kept only to fulfil requests."}));
    document("file-rules", "/docs/rules.pdf", "Правила",
             pdfDocument("Vedra: rules", {"Requests are processed on working days from 9 to 18."}));
    // This takes the first draw of the whole seeding, so the number in the heading depends on the
    // seed alone.
    document(std::string(priceListFileId), "/docs/price-list.pdf", "Прайс-лист",
             pdfDocument("Vedra: price list " + std::to_string(draw.below(1000)), {"All goods of the catalogue."},
                         2'600'000));
    // Products and orders pick a certificate, invoice or waybill by a number from 1 to 6, so
    // making fewer here would leave them pointing at files that do not exist.
    for (int n = 1; n <= 6; ++n) {
        const std::string number = std::to_string(n);
        document("file-cert-" + number, "/docs/certificates/certificate-" + number + ".pdf", "Сертификат " + number,
                 pdfDocument("Certificate of conformity No. " + number, {"The product meets GOST requirements."}));
        document("file-invoice-" + number, "/docs/invoices/invoice-" + number + ".pdf", "Счёт " + number,
                 pdfDocument("Invoice " + number, {"Payment within five banking days."}));
        document("file-waybill-" + number, "/docs/waybills/waybill-" + number + ".pdf", "Накладная " + number,
                 pdfDocument("Waybill " + number, {"Goods shipped from the supplier's warehouse."}));
    }
    writeFile(web / "images/logo.png", logoPicture(272, 80));
    writeFile(web / "images/promotion-icon.png", categoryPicture({"tags-fill", 0xE91E42}, 0, 360));
}

// Writes promotions first, then walks the category tree from the top down, adding each category
// before its children and products. The full size gives 60 categories: 6 tops, 18 groups and 36
// sub-groups. The small one gives 10: 2 tops, 4 groups and 4 sub-groups.
void seedCatalogue(Database& db, const std::filesystem::path& web, Draw& draw, const DemoOptions& options) {
    const bool full = options.size == DemoSize::full;
    const std::size_t tops = full ? catalogue.size() : 2;
    Statement promotion(db,
                        "INSERT INTO promotions (id, title, short_description, description, end_date, image, images, "
                        "position) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    // With two tops only the promotions for "cat-2" and "cat-1-1" are kept: "4-1" parses as 4 and
    // "6" as 6, both above 2. Those kept are "promo-1" and "promo-4"; the numbers are not closed
    // up, because promotionOf counts by place in the seed list.
    for (std::size_t i = 0; i < promotionSeeds.size(); ++i) {
        const PromotionSeed& seed = promotionSeeds[i];
        // A promotion whose goods the catalogue lacks would stand empty.
        if (std::stoul(std::string(seed.categoryId.substr(4))) > tops) continue;
        const std::string id = "promo-" + std::to_string(i + 1);
        // Banners of the promotion card's proportions (327 × 168), at three pixels a point.
        const std::string image = "/images/promotions/" + id + ".jpg";
        writeFile(web / image.substr(1), promotionBanner(seed.title, seed.motif, 0, 981, 504));
        const std::string second = "/images/promotions/" + id + "-2.jpg";
        writeFile(web / second.substr(1), promotionBanner(seed.title, seed.motif, 1, 981, 504));
        promotion.bind(1, id).bind(2, seed.title).bind(3, "Только до конца месяца");
        promotion.bind(4, std::string("Скидки на товары акции «") + seed.title + "» во всех офисах.");
        // The promotions end 10, 20, 30 and 40 days from now by their place in the list.
        promotion.bind(5, options.now + static_cast<std::int64_t>(i + 1) * 10 * day).bind(6, image);
        promotion.bind(7, corvel::jsonText(corvel::Json::array({image, second})));
        promotion.bind(8, static_cast<std::int64_t>(i)).run();
        promotion.reset();
    }

    Statement category(db, "INSERT INTO categories (id, parent_id, title, image, position) VALUES (?, ?, ?, ?, ?)");
    // The bind numbers in addProducts follow this column order from 1 to 22, so a column put in
    // the middle shifts all the numbers after it.
    Statement product(db,
                      "INSERT INTO products (id, category_id, title, description, image, images, price, unit_id, "
                      "extra_units, step, properties, brand, color, promotion_id, old_price, label_title, label_color, "
                      "certificate_file, region_restrictions, measure_restrictions, preorder_only, unavailable_region) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Writes a category's picture and its row. A parent of std::nullopt is bound as NULL and marks
    // a top category. The position also goes to categoryPicture.
    const auto addCategory = [&](const std::string& id, const std::optional<std::string>& parent,
                                 const std::string& title, std::int64_t position, const Motif& motif) {
        const std::string image = "/images/categories/" + id + ".png";
        writeFile(web / image.substr(1), categoryPicture(motif, static_cast<int>(position), 360));
        category.bind(1, id).bind(2, parent).bind(3, title).bind(4, image).bind(5, position).run();
        category.reset();
    };
    // Counts through all categories, so that "prod-1", "prod-2" and so on never repeat.
    int productNumber = 0;
    // A group's products share its pictures, one per way of showing them; each product has two or three.
    const auto addProductPictures = [&](const std::string& groupId, const Motif& motif) {
        // The file names made here are rebuilt by `picture` in addProducts, so both must keep the
        // same pattern.
        for (int view = 0; view < productViews; ++view)
            writeFile(web / ("images/products/" + groupId + "-" + std::to_string(view) + ".jpg"),
                      productPicture(motif, view, 600));
    };
    // `kind` is the sub-group's index among the top's kinds; the products of a group without sub-groups take
    // every kind in turn.
    const auto addProducts = [&](const std::string& categoryId, const std::string& groupId, const Top& top,
                                 std::size_t mid, std::optional<std::size_t> kind, int count) {
        // The draws below are taken in a fixed sequence for each product; a new one in the middle
        // changes the rest of this product and all that follow.
        for (int i = 0; i < count; ++i) {
            ++productNumber;
            const std::string id = "prod-" + std::to_string(productNumber);
            const std::string brand = draw.pick(brands);
            const Agreeing& colourForms = draw.pick(colours);
            const std::string colour = colourForms[0];
            const auto& nouns = top.nouns[mid];
            // Each group needs at least one noun, since below(0) would divide by zero.
            const Noun& noun = nouns[draw.below(nouns.size())];
            // A sub-group's products all take its own kind. Without one, the kinds take turns by i
            // % 3: products 0, 1, 2 and 3 get kinds 0, 1, 2 and 0.
            const Agreeing& kindForms = top.kinds[kind.value_or(static_cast<std::size_t>(i) % top.kinds.size())];
            // Kind and colour both follow the noun's gender. The feminine "Плита" with the first
            // kind, the last brand, a draw of 12 and the first colour gives "Плита рядовая Волга
            // 120 мм, серая". Sizes run from 10 to 600 in tens.
            const std::string title = std::string(noun.text) + " " + agreeing(kindForms, noun.gender) + " " + brand +
                                      " " + std::to_string(draw.between(1, 60) * 10) + " мм, " +
                                      agreeing(colourForms, noun.gender);
            const Unit& unit = units[draw.below(4)];
            // About one product in twenty has no price. It is bound as NULL, stays out of
            // promotions and is left out by productIds, so no demo request, favourite or cart
            // holds it.
            const bool priced = !draw.chance(5);
            // Drawn even when the product goes unpriced, so that the later draws do not depend on
            // `priced`. Whole part and hundredths together make an integer from 5,000 to 500,099.
            const std::int64_t price = draw.between(50, 5000) * 100 + draw.between(0, 99);
            // The remainder wraps any number onto an existing view, so firstView + 1 and firstView
            // + 2 need no range check.
            const auto picture = [&](std::uint64_t view) {
                return "/images/products/" + groupId + "-" + std::to_string(view % productViews) + ".jpg";
            };
            const std::uint64_t firstView = draw.below(16);
            const std::string image = picture(firstView);
            // About 30 in 100 products get one extra unit, a pack or a roll with equal chance; for
            // the others the column holds an empty JSON array, not NULL.
            corvel::Json extraUnits = corvel::Json::array();
            if (draw.chance(30)) extraUnits.push_back(draw.chance(50) ? "unit-pack" : "unit-roll");
            // Brand and colour stand both in this list and in columns of their own. Both are
            // filled from the same variables, so they cannot differ.
            const corvel::Json properties = corvel::Json::array({
                corvel::Json{{"title", "Бренд"}, {"value", brand}},
                corvel::Json{{"title", "Цвет"}, {"value", colour}},
                corvel::Json{{"title", "Страна производства"}, {"value", draw.pick(countries)}},
                corvel::Json{{"title", "Вес, кг"}, {"value", std::to_string(draw.between(1, 40))}},
            });
            const auto promotionId = promotionOf(categoryId);
            // The chance stands first so that its draw is taken for every product; with the
            // operands swapped, products outside promotions would skip it and shift all later
            // draws.
            const bool promoted = draw.chance(35) && promotionId.has_value();
            const bool labelled = draw.chance(15);
            product.bind(1, id).bind(2, categoryId).bind(3, title);
            product.bind(4, "Надёжный материал для строительства и ремонта. Производитель: " + brand + ".");
            corvel::Json images = corvel::Json::array({image, picture(firstView + 1)});
            // An odd draw adds a third picture, so half the products have three and half have two.
            if (draw.below(16) % 2 == 1) images.push_back(picture(firstView + 2));
            product.bind(5, image).bind(6, corvel::jsonText(images));
            if (priced) {
                product.bind(7, price);
            } else {
                product.bindNull(7);
            }
            product.bind(8, unit.id).bind(9, corvel::jsonText(extraUnits)).bind(10, draw.chance(25) ? "0.5" : "1");
            product.bind(11, corvel::jsonText(properties)).bind(12, brand).bind(13, colour);
            // The old price is a fifth above the present one, with the division rounding down:
            // 10,000 gives 12,000, and 5,099 gives 5,099 + 1,019 = 6,118. Promotion and old price
            // are set together or both left NULL.
            if (promoted && priced) {
                product.bind(14, *promotionId).bind(15, price + price / 5);
            } else {
                product.bindNull(14).bindNull(15);
            }
            if (labelled) {
                product.bind(16, draw.chance(50) ? "Хит" : "Новинка").bind(17, draw.chance(50) ? "#E53935" : "#43A047");
            } else {
                product.bindNull(16).bindNull(17);
            }
            if (draw.chance(20)) {
                product.bind(18, "file-cert-" + std::to_string(draw.between(1, 6)));
            } else {
                product.bindNull(18);
            }
            // One draw decides both the text shown (column 19) and the region's id (column 22).
            // They name the same region and must be changed together.
            const bool restricted = draw.chance(6);
            product.bind(19, restricted ? std::optional<std::string>("Не продаётся в регионе Казань") : std::nullopt);
            product.bind(20, draw.chance(10) ? std::optional<std::string>("Продаётся кратно упаковке") : std::nullopt);
            product.bind(21, static_cast<std::int64_t>(draw.chance(5)));
            product.bind(22, restricted ? std::optional<std::string>("reg-kzn") : std::nullopt);
            product.run();
            product.reset();
        }
    };

    for (std::size_t t = 0; t < tops; ++t) {
        const Top& top = catalogue[t];
        const std::string topId = "cat-" + std::to_string(t + 1);
        addCategory(topId, std::nullopt, top.title, static_cast<std::int64_t>(t), {top.icon, top.colour});
        const std::size_t mids = full ? 3 : 2;
        // At the small size each top has two groups: the first is divided into sub-groups, and the
        // second, being the last, holds its products directly.
        for (std::size_t m = 0; m < mids; ++m) {
            const std::string midId = topId + "-" + std::to_string(m + 1);
            const Motif motif{top.midIcons[m], top.colour};
            addCategory(midId, topId, top.mids[m].text, static_cast<std::int64_t>(m), motif);
            // Written once per group under the group's id. The products of all its sub-groups are
            // given that same id as `groupId`, so no pictures are needed for each sub-group.
            addProductPictures(midId, motif);
            // The last group of each top holds products itself: a category without children.
            if (m + 1 == mids) {
                addProducts(midId, midId, top, m, std::nullopt, full ? 10 : 3);
                continue;
            }
            const std::size_t leaves = full ? 3 : 2;
            for (std::size_t l = 0; l < leaves; ++l) {
                const std::string leafId = midId + "-" + std::to_string(l + 1);
                // The group's agreement picks the form: under the plural "Блоки" the first
                // sub-group is titled "Рядовые", and under the masculine "Кирпич" it is "Рядовой".
                addCategory(leafId, midId, top.leaves[l][static_cast<std::size_t>(top.mids[m].agreement)],
                            static_cast<std::int64_t>(l), motif);
                // One chosen sub-group gets 45 products at either size, more than the 20 to 30 of
                // the others. Only the full size takes a draw here, and not for that sub-group.
                const int count = leafId == longCategoryId ? 45 : full ? static_cast<int>(draw.between(20, 30)) : 3;
                addProducts(leafId, midId, top, m, l, count);
            }
        }
    }
}

// What tells one demo customer from another; seedAccount builds the rest.
struct AccountSeed {
    // Its first four characters are cut off wherever contract and transaction ids are made from
    // it, so it must be longer than that.
    std::string_view id;
    std::string_view phone;
    std::string email;
    std::string firstName;
    std::string patronymic;
    std::string lastName;
    // Must be one of the ids in `regions`, or regionOf stops the program.
    std::string regionId;
    // Made for each of four statuses, so 24 means 96 requests.
    int requestsPerStatus;
};

// Run after seedCatalogue: with an empty list the draws from it would divide by zero. The ORDER BY
// fixes which product a drawn index means; ids sort as text, so "prod-10" comes before "prod-2".
std::vector<std::string> productIds(Database& db) {
    Statement statement(db, "SELECT id FROM products WHERE price IS NOT NULL ORDER BY id");
    std::vector<std::string> ids;
    while (statement.step()) ids.push_back(statement.text(0));
    return ids;
}

// Creates one customer with contracts, applicants, requests, orders, payments, favourites, cart
// and a saved filter. `requestNumber` is shared by the calls and goes on counting, which keeps
// request and order ids unique: at full size the first account uses 1 to 96 and the second starts
// at 97.
void seedAccount(Database& db, Draw& draw, const DemoOptions& options, const AccountSeed& seed,
                 const std::vector<std::string>& products, int& requestNumber) {
    const Bytes salt = randomBytes(16);
    // What is salted and hashed is the hex SHA-256 digest of the password, not the password
    // itself, so a check against this row has to start from the same digest.
    const std::string digest = hexText(sha256(demoPassword));
    Statement account(db,
                      "INSERT INTO accounts (id, login, email, first_name, last_name, patronymic, region_id, is_tester, "
                      "password_salt, password_hash) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    account.bind(1, seed.id).bind(2, seed.phone).bind(3, seed.email).bind(4, seed.firstName).bind(5, seed.lastName);
    // The first demo customer is an ordinary one; the second tries the tester's settings.
    account.bind(6, seed.patronymic).bind(7, seed.regionId).bind(8, static_cast<std::int64_t>(seed.id == secondAccountId));
    account.bindBlob(9, salt).bindBlob(10, passwordHash(digest, salt)).run();

    const std::string id(seed.id);
    Statement contract(db, "INSERT INTO contracts (id, account_id, title, number) VALUES (?, ?, ?, ?)");
    Statement applicant(db, "INSERT INTO applicants (id, contract_id, account_id, title) VALUES (?, ?, ?, ?)");
    std::vector<std::string> contracts;
    // The first demo account gets two contracts, so its requests are spread over both; other
    // accounts get one.
    const int contractCount = seed.id == demoAccountId ? 2 : 1;
    for (int c = 1; c <= contractCount; ++c) {
        // Carrying part of the account's id keeps the contracts of different accounts apart,
        // though both count from 1.
        const std::string contractId = "contract-" + id.substr(4) + "-" + std::to_string(c);
        contracts.push_back(contractId);
        contract.bind(1, contractId).bind(2, id).bind(3, c == 1 ? "ООО «СтройМонтаж»" : "ИП Соколов")
            .bind(4, "Д-2024/" + std::to_string(100 + c) + "-" + id.substr(4)).run();
        contract.reset();
        // The suffixes "-self" and "-colleague-1" are rebuilt when a request picks its applicant.
        // Only the "-self" applicant is linked to the account; colleagues have a NULL account_id.
        applicant.bind(1, "applicant-" + contractId + "-self").bind(2, contractId).bind(3, id)
            .bind(4, seed.firstName + " " + seed.lastName).run();
        applicant.reset();
        const std::array<const char*, 2> colleagues{"Анна Кузнецова", "Олег Смирнов"};
        for (std::size_t n = 0; n < colleagues.size(); ++n) {
            applicant.bind(1, "applicant-" + contractId + "-colleague-" + std::to_string(n + 1)).bind(2, contractId)
                .bindNull(3).bind(4, colleagues[n]).run();
            applicant.reset();
        }
    }

    Statement request(db,
                      "INSERT INTO requests (id, account_id, number, date, contract_id, region_id, applicant_id, "
                      "office_id, delivery_address, delivery_comment, status, agent, rating, rating_comment) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The price is copied from the product as it stands now. The parameters are request, position,
    // quantity and product; an id that matches no product would insert nothing and raise no error.
    Statement item(db,
                   "INSERT INTO request_items (request_id, position, product_id, quantity, price) "
                   "SELECT ?, ?, id, ?, price FROM products WHERE id = ?");
    Statement order(db,
                    "INSERT INTO orders (id, request_id, number, status, to_pay, payment_date, position) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)");
    // Copies all the lines of a request into its order in one run, so the request's lines must
    // already be written. The parameters are order, status, shipping date and request.
    Statement orderItem(db,
                        "INSERT INTO order_items (order_id, position, product_id, quantity, price, status, "
                        "shipping_date) SELECT ?, position, product_id, quantity, price, ?, ? FROM request_items "
                        "WHERE request_id = ?");
    Statement history(db, "INSERT INTO order_history (order_id, position, date, changes) VALUES (?, ?, ?, ?)");
    Statement file(db, "INSERT INTO order_files (order_id, position, file_id) VALUES (?, ?, ?)");
    Statement transaction(db,
                          "INSERT INTO transactions (id, account_id, total, request_number, date, number, "
                          "order_number) VALUES (?, ?, ?, ?, ?, ?, ?)");
    const Region& region = regionOf(seed.regionId);
    const std::array<const char*, 4> statuses{"created", "processing", "cancelled", "completed"};
    int transactionNumber = 0;
    for (const char* status : statuses) {
        const std::string_view requestStatus = status;
        for (int r = 0; r < seed.requestsPerStatus; ++r) {
            ++requestNumber;
            // Request 7 has the id "req-7" and the number "З-10007"; its order, if it gets one, is
            // "order-7" with the number "З-10007/1".
            const std::string requestId = "req-" + std::to_string(requestNumber);
            const std::string number = "З-" + std::to_string(10000 + requestNumber);
            // Falls between one day and just under 366 days before now, at a random second of the
            // day.
            const std::int64_t date = options.now - draw.between(1, 365) * day - draw.between(0, day - 1);
            // The first two of each status are the customer's own, made under no contract and paid by card on the
            // payment page: one whose order has its documents, one whose order has none yet.
            const bool underContract = r >= 2;
            // Only the second request of each status goes without documents; those from the third
            // on have them too.
            const bool withDocuments = r != 1;
            // Left empty for the customer's own requests, and the optional overload of bind then
            // stores NULL.
            std::optional<std::string> contractId, applicantId;
            if (underContract) {
                contractId = contracts[draw.below(contracts.size())];
                // Seven in ten are made by the customer. The rest go to the first colleague, so
                // the second is an applicant without requests.
                applicantId = "applicant-" + *contractId + (draw.chance(70) ? "-self" : "-colleague-1");
            }
            const bool pickup = draw.chance(50);
            request.bind(1, requestId).bind(2, id).bind(3, number).bind(4, date).bind(5, contractId);
            request.bind(6, seed.regionId).bind(7, applicantId);
            // A request has either an office or an address with a comment; the columns of the
            // other way are bound as NULL.
            if (pickup) {
                // Draws office 1 or 2, which must match the offices that seedContacts marks for
                // pickup.
                request.bind(8, officeId(region, 1 + draw.below(2))).bindNull(9).bindNull(10);
            } else {
                // Each delivery street ends in "д. ", ready for the house number to be appended.
                request.bindNull(8).bind(9, std::string("г. ") + region.city + ", " + draw.pick(region.deliveryStreets) +
                                                std::to_string(draw.between(1, 90)));
                request.bind(10, "Звонить за час до доставки");
            }
            request.bind(11, status).bind(12, "Ирина Волкова");
            // The chance is drawn only for completed requests, as the comparison stands first.
            // About half of them get a rating from 3 to 5.
            const bool rated = requestStatus == "completed" && draw.chance(50);
            if (rated) {
                request.bind(13, draw.between(3, 5)).bind(14, "Всё привезли вовремя");
            } else {
                request.bindNull(13).bindNull(14);
            }
            request.run();
            request.reset();
            const int lines = static_cast<int>(draw.between(1, 4));
            for (int l = 0; l < lines; ++l) {
                // Quantities are decimal text, about three in ten of them with a half, such as
                // "12.5".
                const std::string quantity = std::to_string(draw.between(1, 40)) + (draw.chance(30) ? ".5" : "");
                // Two lines may draw the same product; their positions tell them apart.
                item.bind(1, requestId).bind(2, l).bind(3, quantity).bind(4, products[draw.below(products.size())]);
                item.run();
                item.reset();
            }
            // A request that is only created has no order yet, so nothing below applies to it: no
            // history, files or payment.
            if (requestStatus == "created") continue;
            // Taken after the lines are written, since it is given only the database and the
            // request's id. The same amount goes into the order and, if paid, the transaction.
            const std::int64_t amount = requestAmount(db, requestId);
            const std::string orderId = "order-" + std::to_string(requestNumber);
            // Cancelled and completed requests have a fixed order status. One in processing always
            // waits for payment if it is the customer's own, while under a contract it does so in
            // half the cases; that draw is skipped for all the others.
            const char* orderStatus = requestStatus == "cancelled"          ? "expired"
                                      : requestStatus == "completed"        ? "payed"
                                      : !underContract || draw.chance(50) ? "waitingForPayment"
                                                                            : "processing";
            const bool payed = std::string_view(orderStatus) == "payed";
            const bool waiting = std::string_view(orderStatus) == "waitingForPayment";
            order.bind(1, orderId).bind(2, requestId).bind(3, number + "/1").bind(4, orderStatus).bind(5, amount);
            // A paid order has the date it was paid on; one waiting for payment the date to pay by.
            if (payed) {
                order.bind(6, date + 2 * day);
            } else if (waiting) {
                order.bind(6, options.now + draw.between(1, 5) * day);
            } else {
                order.bindNull(6);
            }
            order.bind(7, 0).run();
            order.reset();
            orderItem.bind(1, orderId).bind(2, requestStatus == "completed" ? "shipped" : "shipping");
            orderItem.bind(3, date + 5 * day).bind(4, requestId).run();
            orderItem.reset();
            const std::array<const char*, 3> changes{"Заказ создан", "Заказ подтверждён менеджером", "Заказ отгружен"};
            // A completed order shows all three changes and the others the first two. They are
            // dated a day apart, starting with the request's own date.
            for (int h = 0; h < (requestStatus == "completed" ? 3 : 2); ++h) {
                history.bind(1, orderId).bind(2, h).bind(3, date + h * day).bind(4, changes[static_cast<std::size_t>(h)]);
                history.run();
                history.reset();
            }
            if (withDocuments) {
                // The invoice takes position 0, and position 1 is left for one more file at most.
                file.bind(1, orderId).bind(2, 0).bind(3, "file-invoice-" + std::to_string(draw.between(1, 6))).run();
                file.reset();
                // Every seventh request number has the price list as its second file, and this
                // goes before the waybill: order 14 has no waybill even when paid.
                if (requestNumber % 7 == 0) {
                    file.bind(1, orderId).bind(2, 1).bind(3, std::string(priceListFileId)).run();
                    file.reset();
                } else if (payed) {
                    file.bind(1, orderId).bind(2, 1).bind(3, "file-waybill-" + std::to_string(draw.between(1, 6))).run();
                    file.reset();
                }
            }
            // Only paid orders leave a transaction. It carries the same date, amount and order
            // number as the order row, so a change to one has to be made in both.
            if (payed) {
                ++transactionNumber;
                transaction.bind(1, "tr-" + id.substr(4) + "-" + std::to_string(transactionNumber)).bind(2, id);
                transaction.bind(3, amount).bind(4, number).bind(5, date + 2 * day);
                transaction.bind(6, "П-" + std::to_string(50000 + requestNumber)).bind(7, number + "/1").run();
                transaction.reset();
            }
        }
    }
    // Regular payments through the year besides those of the requests above.
    for (std::int64_t week = 1; week <= 52; ++week) {
        // The count goes on from the orders' payments, which keeps the ids unique within the
        // account.
        ++transactionNumber;
        transaction.bind(1, "tr-" + id.substr(4) + "-" + std::to_string(transactionNumber)).bind(2, id);
        // Request numbers 9001 to 9052 stay below the 10001 at which seeded requests start, so
        // these payments match none of them. Amounts run from 100,000 to 9,000,000 in steps of
        // 100.
        transaction.bind(3, draw.between(1000, 90000) * 100).bind(4, "З-" + std::to_string(9000 + week));
        // One payment every seven days, the oldest 364 days ago. Numbers from 40001 keep clear of
        // the 50000 range used for orders.
        transaction.bind(5, options.now - week * 7 * day).bind(6, "П-" + std::to_string(40000 + week));
        transaction.bindNull(7).run();
        transaction.reset();
    }

    // Products are drawn with possible repeats, and OR IGNORE passes over a row that would break a
    // unique key. An account thus has up to eight favourites and up to three cart lines.
    Statement favourite(db, "INSERT OR IGNORE INTO favorites (account_id, product_id, added) VALUES (?, ?, ?)");
    Statement cart(db, "INSERT OR IGNORE INTO cart_items (account_id, product_id, quantity, added) VALUES (?, ?, ?, ?)");
    for (int n = 0; n < 8; ++n) {
        // Each one is a second older than the one before, so the times differ and the first drawn
        // is the newest.
        favourite.bind(1, id).bind(2, products[draw.below(products.size())]).bind(3, options.now - n).run();
        favourite.reset();
    }
    for (int n = 0; n < 3; ++n) {
        // The quantities are "2.5", "2" and "3". Unlike the favourites, each later line is a
        // second newer.
        cart.bind(1, id).bind(2, products[draw.below(products.size())]).bind(3, n == 0 ? "2.5" : std::to_string(n + 1));
        cart.bind(4, options.now - 10 + n).run();
        cart.reset();
    }
    Statement filter(db,
                     "INSERT INTO user_filters (account_id, category_id, name, filter_values, created) "
                     "VALUES (?, ?, ?, ?, ?)");
    // A list of filters, each with an id and its list of values; here there is one filter, on the
    // first brand.
    const corvel::Json values = corvel::Json::array(
        {corvel::Json{{"id", "brand"}, {"values", corvel::Json::array({corvel::Json{{"value", brands[0]}}})}}});
    filter.bind(1, id).bind(2, std::string(longCategoryId)).bind(3, "Мой бренд").bind(4, corvel::jsonText(values));
    filter.bind(5, options.now).run();
}

// Creates one contact for each region and three offices under it. It has to run before the
// accounts, whose pickup requests name these offices.
void seedContacts(Database& db, Draw& draw) {
    Statement contact(db, "INSERT INTO contacts (id, title, position) VALUES (?, ?, ?)");
    Statement office(db,
                     "INSERT INTO offices (id, contact_id, title, working_hours, address, phone, email, lat, lon, "
                     "pickup, position) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Runs on across the regions, so the twelve offices are numbered 0 to 11 and keep the order of
    // the table.
    std::int64_t position = 0;
    for (std::size_t c = 0; c < regions.size(); ++c) {
        const Region& region = regions[c];
        contact.bind(1, region.id).bind(2, region.city).bind(3, static_cast<std::int64_t>(c)).run();
        contact.reset();
        for (std::size_t o = 0; o < region.officeStreets.size(); ++o) {
            const std::string id = officeId(region, o + 1);
            office.bind(1, id).bind(2, region.id).bind(3, std::string("Офис продаж «") + region.city + "-" +
                                                              std::to_string(o + 1) + "»");
            office.bind(4, "Пн–Пт 8:00–20:00, Сб 9:00–16:00").bind(5, std::string(region.city) + ", " + region.officeStreets[o]);
            office.bind(6, std::string(region.phoneStart) + std::to_string(11 + o));
            // Cuts off "office-", so the mailbox of "office-msk-1" is "msk-1".
            office.bind(7, id.substr(7) + "@vedra.example");
            // Moves the office up to 0.03 degrees from the city's point, so that its offices do
            // not all lie on one spot: a draw of -150 turns 55.7558 into 55.7408.
            office.bind(8, region.lat + static_cast<double>(draw.between(-300, 300)) / 10000.0);
            office.bind(9, region.lon + static_cast<double>(draw.between(-300, 300)) / 10000.0);
            // The first two offices of a region allow pickup, the only ones seedAccount draws
            // from.
            office.bind(10, static_cast<std::int64_t>(o < 2)).bind(11, position++).run();
            office.reset();
        }
    }
}

}  // namespace

// Adds the texts whose ids the table lacks and leaves the others as they are, so it can also be
// run on a store that already has texts, without undoing changes to them.
void addMissingTexts(Database& db) {
    Statement text(db, "INSERT OR IGNORE INTO texts (id, text) VALUES (?, ?)");
    for (const auto& [key, value] : russianTexts()) {
        text.bind(1, key).bind(2, value).run();
        text.reset();
    }
}

// Opens no transaction of its own, so a caller that wants all of the rows or none has to be inside
// one. Files already written stay on disk even if the rows are rolled back.
void seedDemoData(Database& db, const std::filesystem::path& webFolder, const DemoOptions& options) {
    Draw draw(options.seed);
    seedSettings(db, options);
    seedFiles(db, webFolder, draw);
    seedCatalogue(db, webFolder, draw, options);
    seedContacts(db, draw);
    // Read once, after the catalogue is complete, and shared by both accounts.
    const auto products = productIds(db);
    const bool full = options.size == DemoSize::full;
    int requestNumber = 0;
    seedAccount(db, draw, options,
                {demoAccountId, demoPhone, "demo@vedra.example", "Иван", "Петрович", "Петров", "reg-msk",
                 full ? 24 : 6},
                products, requestNumber);
    seedAccount(db, draw, options,
                {secondAccountId, secondPhone, "second@vedra.example", "Мария", "Андреевна", "Соколова", "reg-spb",
                 full ? 6 : 2},
                products, requestNumber);
}

}  // namespace loopback
