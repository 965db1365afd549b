/*
 * Checks the product records: short and full products, their units, promotions, labels and
 * certificates, and the list of favourite ids. Tables feed JSON to fromJson and compare what is
 * written back, or the key reported as the failure. Nested records apply their own strict rules,
 * and the product that holds them drops a failed part instead of failing itself, so the tests of
 * the parts explain many rows in the product tables. Further tests cover exact decimal sizes,
 * whole-number dates and the strings of the sortable fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Products/Certificate.h"
#include "Corvel/Products/LabelModel.h"
#include "Corvel/Products/MeasureUnit.h"
#include "Corvel/Products/ProductFull.h"
#include "Corvel/Products/ProductPromotion.h"
#include "Corvel/Products/ProductShort.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;
using testing::writingOf;

// Also used as the expected output, so it holds only members that ProductShort writes. The opening
// brace must stay the first character, because one row inserts an extra member at position 1.
constexpr const char* fullProductShort =
    R"({"id":"p1","title":"Кирпич М150","image":"/products/p1.png","price":12550,)"
    R"("measureUnit":{"id":"u1","pluralTitle":"штук","shortTitle":"шт","count":2.5},)"
    R"("promotion":{"oldPrice":15000,"endDate":1767139200},"promotional":true,)"
    R"("label":{"title":"Хит","color":"#FF3B30"}})";

// Only id and title can fail the product, and id is checked first, so an empty object reports
// "id". A mistyped price or flag is left out. A nested record that fails is dropped whole, as with
// a unit lacking its short title. A label tolerates a numeric title, so it survives as an empty
// object.
TEST(ProductShortTest, Readings) {
    expectReadings<ProductShort>({
        reads("id and title only", R"({"id":"p1","title":"Brick"})", R"({"id":"p1","title":"Brick"})"),
        reads("every field, unknown members ignored", std::string(fullProductShort).insert(1, R"("stock":3,)"),
              fullProductShort),
        failsAt("no id", R"({"title":"Brick"})", "id"),
        failsAt("null title", R"({"id":"p1","title":null})", "title"),
        failsAt("numeric id", R"({"id":7,"title":"Brick"})", "id"),
        failsAt("id is checked before title", R"({})", "id"),
        reads("price as text", R"({"id":"p1","title":"B","price":"100"})", R"({"id":"p1","title":"B"})"),
        reads("price with a fraction", R"({"id":"p1","title":"B","price":12.5})", R"({"id":"p1","title":"B"})"),
        reads("promotional as text", R"({"id":"p1","title":"B","promotional":"true"})", R"({"id":"p1","title":"B"})"),
        reads("unit without short title", R"({"id":"p1","title":"B","measureUnit":{"id":"u1"}})",
              R"({"id":"p1","title":"B"})"),
        reads("unit with a numeric plural title",
              R"({"id":"p1","title":"B","measureUnit":{"id":"u1","shortTitle":"m","pluralTitle":5}})",
              R"({"id":"p1","title":"B"})"),
        reads("promotion with a text old price", R"({"id":"p1","title":"B","promotion":{"oldPrice":"150"}})",
              R"({"id":"p1","title":"B"})"),
        reads("promotion ending at a fraction", R"({"id":"p1","title":"B","promotion":{"endDate":123.5}})",
              R"({"id":"p1","title":"B"})"),
        reads("label of another type", R"({"id":"p1","title":"B","label":"Хит"})", R"({"id":"p1","title":"B"})"),
        reads("label with a numeric title keeps the label", R"({"id":"p1","title":"B","label":{"title":1}})",
              R"({"id":"p1","title":"B","label":{}})"),
    });
}

TEST(ProductShortTest, AFullProductSurvivesItsText) {
    expectRoundTrip<ProductShort>(fullProductShort);
}

// Designated initialisers must follow the declaration order, so moving a field in ProductShort
// stops this from compiling. The fields set to nullopt must be missing from the output, not
// written as null.
TEST(ProductShortTest, InitialiserTakesEveryField) {
    const ProductShort product{.id = "p1",
                               .title = "Brick",
                               .image = std::nullopt,
                               .price = 100,
                               .measureUnit = std::nullopt,
                               .promotion = ProductPromotion{.oldPrice = 150, .endDate = std::nullopt},
                               .promotional = true,
                               .label = std::nullopt};
    EXPECT_EQ(writingOf(product),
              json(R"({"id":"p1","title":"Brick","price":100,"promotion":{"oldPrice":150},"promotional":true})"));
}

// The product list is all or nothing: one unreadable product empties the page, but the page itself
// still reads.
TEST(ProductShortTest, APageWithOneBrokenProductHasNoItems) {
    Json page = json(R"({"items":[],"isLastPage":true})");
    // Each pushed list consists of key and value pairs, which the JSON library turns into an
    // object. The numbered ids let the check on item 19 confirm that the sequence is kept.
    for (int i = 0; i < 20; ++i) page["items"].push_back({{"id", "p" + std::to_string(i)}, {"title", "Brick"}});
    const auto whole = GetObjectListResponse<ProductShort>::fromJson(page);
    ASSERT_TRUE(whole.ok());
    EXPECT_EQ(whole->items.size(), 20u);
    EXPECT_EQ(whole->items[19].id, "p19");

    // Without its title, item 7 no longer reads, and the 19 intact products disappear with it.
    page["items"][7].erase("title");
    const auto broken = GetObjectListResponse<ProductShort>::fromJson(page);
    ASSERT_TRUE(broken.ok());
    EXPECT_TRUE(broken->items.empty());
    // The flag is still true, so an empty list here does not mean that the whole page fell back to
    // defaults.
    EXPECT_TRUE(broken->isLastPage);
}

// The string "promontion" is the one in use and must match exactly; "promotion" finds no case, and
// neither does a different capital letter.
TEST(ProductShortTest, SortableFieldStrings) {
    using Field = ProductShort::SortableField;
    EXPECT_EQ(toString(Field::title), "title");
    EXPECT_EQ(toString(Field::price), "price");
    EXPECT_EQ(toString(Field::promontion), "promontion");
    // Going through the list of cases includes a case added later, provided allCases returns it.
    for (const Field field : allCases<Field>()) EXPECT_EQ(enumFromString<Field>(toString(field)), field);
    EXPECT_EQ(enumFromString<Field>("Price"), std::nullopt);
    EXPECT_EQ(enumFromString<Field>("promotion"), std::nullopt);
    EXPECT_EQ(enumFromString<Field>(""), std::nullopt);
}

// The plural title may be absent or null, but a value of another type fails the unit. It is
// checked between id and short title, so a unit with a bad plural title and no short title reports
// "pluralTitle". A missing count does not fail the unit: it becomes 1 and is written out.
TEST(MeasureUnitTest, Readings) {
    expectReadings<MeasureUnit>({
        reads("minimal unit gets the size 1", R"({"id":"u1","shortTitle":"м"})",
              R"({"id":"u1","shortTitle":"м","count":1})"),
        reads("every field", R"({"id":"u1","pluralTitle":"метров","shortTitle":"м","count":2.5})",
              R"({"id":"u1","pluralTitle":"метров","shortTitle":"м","count":2.5})"),
        reads("null plural title", R"({"id":"u1","pluralTitle":null,"shortTitle":"м"})",
              R"({"id":"u1","shortTitle":"м","count":1})"),
        failsAt("no id", R"({"shortTitle":"м"})", "id"),
        failsAt("no short title", R"({"id":"u1"})", "shortTitle"),
        failsAt("numeric short title", R"({"id":"u1","shortTitle":5})", "shortTitle"),
        failsAt("numeric plural title", R"({"id":"u1","pluralTitle":5,"shortTitle":"м"})", "pluralTitle"),
        failsAt("plural title is checked before short title", R"({"id":"u1","pluralTitle":5})", "pluralTitle"),
    });
}

// Reading a unit never fails because of its count. Whatever cannot be read as a number, and
// whatever is below one, becomes 1.
TEST(MeasureUnitTest, SizeIsNeverBelowOne) {
    struct Case {
        const char* name;
        const char* count;  // the JSON value under "count", or nullptr for no key
        const char* expected;
    };
    // Text is read up to the first character that does not belong to the number: "12.50 kg" gives
    // 12.5, while "1,5" stops at the comma and gives 1. The thirty-digit row needs decimal
    // arithmetic, since a double holds only about 17 significant digits.
    const Case cases[] = {
        {"missing", nullptr, "1"},
        {"null", "null", "1"},
        {"zero", "0", "1"},
        {"negative", "-3", "1"},
        {"fraction below one", "0.5", "1"},
        {"letters", R"("abc")", "1"},
        {"object", "{}", "1"},
        {"array", "[2]", "1"},
        {"one", "1", "1"},
        {"number with a fraction", "2.5", "2.5"},
        {"text with a fraction", R"("2.5")", "2.5"},
        {"text with a unit behind", R"("12.50 kg")", "12.5"},
        {"decimal comma", R"("1,5")", "1"},
        {"exact decimal digits", "1.1", "1.1"},
        {"true counts as one", "true", "1"},
        {"exponent", "1e2", "100"},
        {"text of thirty digits", R"("123456789012345678901234567890")", "123456789012345678901234567890"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json object = json(R"({"id":"u1","shortTitle":"м"})");
        // A null pointer leaves the key out, whereas the text "null" stores a JSON null. These are
        // separate rows with the same result.
        if (c.count != nullptr) object["count"] = json(c.count);
        const auto unit = MeasureUnit::fromJson(object);
        ASSERT_TRUE(unit.ok()) << unit.failure().description();
        // Comparing the text form exposes stray digits that a conversion through binary floating
        // point could leave behind 1.1.
        EXPECT_EQ(unit->count.toString(), c.expected);
    }
}

// The lower limit of one applies on reading only. A unit built in code keeps a count of 0, and
// that 0 is written rather than left out.
TEST(MeasureUnitTest, InitialiserKeepsTheSizeAndTheSizeIsAlwaysWritten) {
    const MeasureUnit unit{.id = "u1", .pluralTitle = std::nullopt, .shortTitle = "м", .count = Decimal(0)};
    EXPECT_TRUE(unit.count.isZero());
    EXPECT_EQ(toJsonText(unit), json(R"({"id":"u1","shortTitle":"м","count":0})").dump());

    // Parsed from text because 0.1 has no exact binary form. Adding 2 must give exactly 2.1.
    const auto tenth = Decimal::parse("0.1");
    ASSERT_TRUE(tenth);
    const MeasureUnit exact{.id = "u2", .pluralTitle = "литров", .shortTitle = "л", .count = *tenth + Decimal(2)};
    // The search text has no quotes around 2.1, so the count must be written as a JSON number and
    // not as a string.
    EXPECT_NE(toJsonText(exact).find(R"("count":2.1)"), std::string::npos) << toJsonText(exact);
    expectRoundTrip<MeasureUnit>(toJsonText(exact));
}

// Both members may be absent or null, but a number with a fraction or a value of another type
// fails the promotion. The old price is checked first, so it is the key reported when both are
// bad. End dates given as text follow a separate rule, tested next.
TEST(ProductPromotionTest, Readings) {
    expectReadings<ProductPromotion>({
        reads("empty", R"({})", R"({})"),
        reads("both numbers", R"({"oldPrice":15000,"endDate":1767139200})",
              R"({"oldPrice":15000,"endDate":1767139200})"),
        reads("no old price", R"({"endDate":123})", R"({"endDate":123})"),
        reads("null end date", R"({"oldPrice":1,"endDate":null})", R"({"oldPrice":1})"),
        failsAt("text old price", R"({"oldPrice":"150"})", "oldPrice"),
        failsAt("fractional old price", R"({"oldPrice":1.5})", "oldPrice"),
        failsAt("old price is checked before the end date", R"({"oldPrice":"150","endDate":123.5})", "oldPrice"),
        failsAt("fractional end date", R"({"oldPrice":1,"endDate":123.5})", "endDate"),
        failsAt("boolean end date", R"({"endDate":true})", "endDate"),
        failsAt("object end date", R"({"endDate":{}})", "endDate"),
    });
}

TEST(ProductPromotionTest, EndDateTextMustBeAWholeNumber) {
    struct Case {
        const char* name;
        const char* text;
        std::optional<std::int64_t> expected;
    };
    // The entire text must be one signed 64-bit decimal number. One sign and leading zeros are
    // accepted, while blanks, exponents and digits outside ASCII are not. The limits are exact:
    // 9223372036854775807 is read, and the next higher number gives no date.
    const Case cases[] = {
        {"digits", "123", 123},
        {"plus sign", "+123", 123},
        {"minus sign", "-5", -5},
        {"leading zeros", "007", 7},
        {"largest", "9223372036854775807", INT64_MAX},
        {"smallest", "-9223372036854775808", INT64_MIN},
        {"empty", "", std::nullopt},
        {"date text", "31.12.2025", std::nullopt},
        {"leading blank", " 123", std::nullopt},
        {"trailing blank", "123 ", std::nullopt},
        {"fraction", "123.5", std::nullopt},
        {"exponent", "1e3", std::nullopt},
        {"lone plus", "+", std::nullopt},
        {"lone minus", "-", std::nullopt},
        {"two signs", "+-5", std::nullopt},
        {"too large", "9223372036854775808", std::nullopt},
        {"too many digits", "123456789012345678901234567890", std::nullopt},
        {"arabic-indic digits", "\u0661\u0662", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto promotion = ProductPromotion::fromJson(Json{{"oldPrice", 15000}, {"endDate", c.text}});
        ASSERT_TRUE(promotion.ok()) << promotion.failure().description();
        EXPECT_EQ(promotion->endDate, c.expected);
        // A rejected date must not take the old price with it.
        EXPECT_EQ(promotion->oldPrice, 15000);
    }
}

// The text form is accepted on input only: "+123" comes back as the plain number 123.
TEST(ProductPromotionTest, EndDateIsWrittenAsANumber) {
    const auto promotion = ProductPromotion::fromJson(json(R"({"endDate":"+123"})"));
    ASSERT_TRUE(promotion.ok());
    EXPECT_EQ(toJsonText(*promotion), R"({"endDate":123})");
    expectRoundTrip<ProductPromotion>(R"({"oldPrice":15000,"endDate":1767139200})");
}

// Serves as input and as expected output, so the members that are always written, such as the
// unit's count of 1 and preorderOnly, have to be spelled out here.
constexpr const char* fullProduct =
    R"({"id":"p1","title":"Кирпич М150","description":"Полнотелый","images":["/p/1.png","/p/2.png"],)"
    R"("price":12550,"promotion":{"oldPrice":15000,"endDate":1767139200},"promotional":true,)"
    R"("properties":[{"title":"Марка","value":"М150"},{"title":"Цвет","value":"красный"}],)"
    R"("measureUnit":{"id":"u1","shortTitle":"шт","count":1},)"
    R"("additionalMeasureUnits":[{"id":"u2","pluralTitle":"поддонов","shortTitle":"под.","count":480}],)"
    R"("certificate":{"title":"Сертификат","url":"https://example.com/c.pdf"},)"
    R"("regionRestrictions":"Только Москва","measureRestrictions":"Кратно 480","preorderOnly":true,)"
    R"("suggestions":[{"id":"p2","title":"Раствор"}],"label":{"title":"Хит","color":"#FF3B30"}})";

TEST(ProductFullTest, Readings) {
    // The flag preorderOnly is written even when the input lacks it, so the smallest product comes
    // back with false added.
    const std::string idAndTitle = R"({"id":"p1","title":"B","preorderOnly":false})";
    // Lists of properties, units, suggestions and images are all or nothing, and a dropped list
    // leaves its neighbours alone: the price 5 survives a broken property. In the units row the
    // numeric plural title of u3 also discards the good u2, while the main unit stays and gains
    // its count of 1. An empty image list is kept and written as empty, unlike a dropped one.
    expectReadings<ProductFull>({
        reads("every field", fullProduct, fullProduct),
        reads("id and title only", R"({"id":"p1","title":"B"})", idAndTitle),
        failsAt("no title", R"({"id":"p1"})", "title"),
        failsAt("no id", R"({"title":"B","preorderOnly":true})", "id"),
        reads("null preorder flag", R"({"id":"p1","title":"B","preorderOnly":null})", idAndTitle),
        reads("text preorder flag", R"({"id":"p1","title":"B","preorderOnly":"yes"})", idAndTitle),
        reads("preorder only", R"({"id":"p1","title":"B","preorderOnly":true})",
              R"({"id":"p1","title":"B","preorderOnly":true})"),
        reads("one broken property drops every property",
              R"({"id":"p1","title":"B","properties":[{"title":"Марка","value":"М150"},{"title":"Цвет"}],"price":5})",
              R"({"id":"p1","title":"B","price":5,"preorderOnly":false})"),
        reads(
            "one broken additional unit drops every unit",
            R"({"id":"p1","title":"B","measureUnit":{"id":"u1","shortTitle":"шт"},)"
            R"("additionalMeasureUnits":[{"id":"u2","shortTitle":"м"},{"id":"u3","shortTitle":"л","pluralTitle":5}]})",
            R"({"id":"p1","title":"B","measureUnit":{"id":"u1","shortTitle":"шт","count":1},"preorderOnly":false})"),
        reads("one broken suggestion drops every suggestion",
              R"({"id":"p1","title":"B","suggestions":[{"id":"p2","title":"A"},{"id":"p3"}]})", idAndTitle),
        reads("suggestion that is not an object",
              R"({"id":"p1","title":"B","suggestions":[{"id":"p2","title":"A"},3]})", idAndTitle),
        reads("certificate without url", R"({"id":"p1","title":"B","certificate":{"title":"Сертификат"}})", idAndTitle),
        reads("image list with a number", R"({"id":"p1","title":"B","images":["/p/1.png",2]})", idAndTitle),
        reads("empty image list", R"({"id":"p1","title":"B","images":[]})",
              R"({"id":"p1","title":"B","images":[],"preorderOnly":false})"),
    });
}

TEST(ProductFullTest, AFullProductSurvivesItsText) {
    expectRoundTrip<ProductFull>(fullProduct);
}

// Checks the values in the record itself, where the tables compare only written text, and confirms
// that lists keep the sequence of the input.
TEST(ProductFullTest, FieldsKeepTheirOrderAndDigits) {
    const auto product = ProductFull::fromJson(json(fullProduct));
    ASSERT_TRUE(product.ok());
    // The lists are optional, so their presence is asserted before they are dereferenced; a failed
    // check ends the test there.
    ASSERT_TRUE(product->images);
    EXPECT_EQ(*product->images, (std::vector<std::string>{"/p/1.png", "/p/2.png"}));
    ASSERT_TRUE(product->properties);
    ASSERT_EQ(product->properties->size(), 2u);
    EXPECT_EQ((*product->properties)[1].title, "Цвет");
    EXPECT_EQ((*product->properties)[1].value, "красный");
    ASSERT_TRUE(product->additionalMeasureUnits);
    EXPECT_EQ(product->additionalMeasureUnits->front().count, Decimal(480));
    ASSERT_TRUE(product->suggestions);
    EXPECT_EQ(product->suggestions->front().title, "Раствор");
    EXPECT_EQ(product->promotion->endDate, 1767139200);
}

// The two records follow opposite rules. A label requires nothing and drops a numeric colour,
// whereas a certificate needs both members and treats null like a missing one. This is why a
// product drops a certificate without url but keeps a label with a bad title.
TEST(LabelAndCertificateTest, Readings) {
    expectReadings<LabelModel>({
        reads("both", R"({"title":"Хит","color":"#FF3B30"})", R"({"title":"Хит","color":"#FF3B30"})"),
        reads("empty", R"({})", R"({})"),
        reads("numeric colour", R"({"title":"Хит","color":16711680})", R"({"title":"Хит"})"),
    });
    expectReadings<Certificate>({
        reads("both", R"({"title":"Сертификат","url":"https://example.com/c.pdf"})",
              R"({"title":"Сертификат","url":"https://example.com/c.pdf"})"),
        failsAt("no title", R"({"url":"u"})", "title"),
        failsAt("no url", R"({"title":"Сертификат"})", "url"),
        failsAt("null url", R"({"title":"Сертификат","url":null})", "url"),
    });
    expectRoundTrip<LabelModel>(R"({"title":"Хит","color":"#FF3B30"})");
    expectRoundTrip<Certificate>(R"({"title":"Сертификат","url":"https://example.com/c.pdf"})");
    EXPECT_EQ(writingOf(Certificate{.title = "T", .url = "U"}), json(R"({"title":"T","url":"U"})"));
}

// The id list cannot be absent after reading: a missing key, null or another type gives an empty
// list. A single number among the ids also empties it, so "a" is lost together with the 1.
TEST(FavoritesProductsIdsResponceTest, Readings) {
    expectReadings<FavoritesProductsIdsResponce>({
        reads("two ids in order", R"({"productIds":["b","a"]})", R"({"productIds":["b","a"]})"),
        reads("one id is a number", R"({"productIds":["a",1]})", R"({"productIds":[]})"),
        reads("missing", R"({})", R"({"productIds":[]})"),
        reads("null", R"({"productIds":null})", R"({"productIds":[]})"),
        reads("not a list", R"({"productIds":"a"})", R"({"productIds":[]})"),
    });
    expectRoundTrip<FavoritesProductsIdsResponce>(R"({"productIds":["b","a"]})");
    // An empty list is still written as a key with an empty array, the same form the table expects
    // for unusable input.
    EXPECT_EQ(toJsonText(FavoritesProductsIdsResponce{.productIds = {}}), R"({"productIds":[]})");
}

}  // namespace
}  // namespace corvel
