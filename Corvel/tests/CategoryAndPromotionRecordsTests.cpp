/*
 * Checks how product categories and promotions are read, written and compared, both singly and
 * inside a page. The two records treat a wrong optional value differently: a category drops it, a
 * promotion fails. The failing cases also fix which key is reported when several are wrong.
 * Promotions get extra tests for equality, which takes differently composed Unicode texts as the
 * same but keeps order, letter case and absent lists apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Promontion/Promotion.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;
using testing::writingOf;

// The image is lenient: the number 5 under it gives a category without an image. The hasChilds
// flag is strict and must be a JSON boolean, so neither "true" nor 1 will do. With both wrong, the
// failure names the flag.
TEST(ProductCategoryTest, Readings) {
    expectReadings<ProductCategory>({
        reads("no image", R"({"id":"c1","title":"Кирпич","hasChilds":true})",
              R"({"id":"c1","title":"Кирпич","hasChilds":true})"),
        reads("with image", R"({"id":"c1","title":"Кирпич","image":"/c/1.png","hasChilds":false})",
              R"({"id":"c1","title":"Кирпич","image":"/c/1.png","hasChilds":false})"),
        reads("numeric image", R"({"id":"c1","title":"Кирпич","image":5,"hasChilds":false})",
              R"({"id":"c1","title":"Кирпич","hasChilds":false})"),
        failsAt("no sub-category flag", R"({"id":"c1","title":"Кирпич"})", "hasChilds"),
        failsAt("flag as text", R"({"id":"c1","title":"Кирпич","hasChilds":"true"})", "hasChilds"),
        failsAt("flag as number", R"({"id":"c1","title":"Кирпич","hasChilds":1})", "hasChilds"),
        failsAt("null title", R"({"id":"c1","title":null,"hasChilds":true})", "title"),
        failsAt("flag is checked before the image", R"({"id":"c1","title":"Кирпич","image":5})", "hasChilds"),
        failsAt("no id", R"({"title":"Кирпич","hasChilds":true})", "id"),
    });
    expectRoundTrip<ProductCategory>(R"({"id":"c1","title":"Кирпич","image":"/c/1.png","hasChilds":true})");
}

// A category can also be made in the program and not read. Its absent image leaves no key in the
// writing.
TEST(ProductCategoryTest, InitialiserMakesACategoryOfTheApp) {
    const ProductCategory all{.id = "", .title = "Все товары", .image = std::nullopt, .hasChilds = false};
    EXPECT_EQ(writingOf(all), json(R"({"id":"","title":"Все товары","hasChilds":false})"));
}

TEST(ProductCategoryTest, APageWithOneBrokenCategoryHasNoItems) {
    const auto page = GetObjectListResponse<ProductCategory>::fromJson(
        json(R"({"items":[{"id":"c1","title":"A","hasChilds":true},{"id":"c2","title":"B"}],"productsCount":12})"));
    // The page reads although its second category lacks the flag. All items are dropped, the good
    // one included, but the other members stay: productsCount is still 12 beside an empty list.
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page->items.empty());
    EXPECT_EQ(page->productsCount, 12);
}

// A promotion with all its members set, used as input, as expected writing and as the base for the
// equality cases. Its end date has a fraction, so rounding to whole seconds would be noticed.
constexpr const char* fullPromotion =
    R"({"id":"a1","title":"Скидка 10%","shortDescription":"На кирпич","description":"До конца месяца",)"
    R"("endDate":1767139200.5,"image":"/a/1.png","images":["/a/1.png","/a/2.png"]})";

// Only the id and title are required, and null under an optional key counts as absent. Unlike the
// category, a promotion fails when an optional value has the wrong kind, and one number in the
// image list fails the record too. The last two cases hold two faults each and so fix the order of
// checks: description comes before the end date, and image before the short description.
TEST(PromotionTest, Readings) {
    expectReadings<Promotion>({
        reads("id and title only", R"({"id":"a1","title":"Скидка"})", R"({"id":"a1","title":"Скидка"})"),
        reads("every field", fullPromotion, fullPromotion),
        reads("nulls give no value", R"({"id":"a1","title":"T","description":null,"endDate":null,"images":null})",
              R"({"id":"a1","title":"T"})"),
        reads("empty image list", R"({"id":"a1","title":"T","images":[]})", R"({"id":"a1","title":"T","images":[]})"),
        reads("whole end date", R"({"id":"a1","title":"T","endDate":1767139200})",
              R"({"id":"a1","title":"T","endDate":1767139200})"),
        failsAt("no title", R"({"id":"a1"})", "title"),
        failsAt("numeric id", R"({"id":1,"title":"T"})", "id"),
        failsAt("numeric description", R"({"id":"a1","title":"T","description":5})", "description"),
        failsAt("end date as text", R"({"id":"a1","title":"T","endDate":"1767139200"})", "endDate"),
        failsAt("numeric image", R"({"id":"a1","title":"T","image":1})", "image"),
        failsAt("numeric short description", R"({"id":"a1","title":"T","shortDescription":1})", "shortDescription"),
        failsAt("image list with a number", R"({"id":"a1","title":"T","images":["/a/1.png",2]})", "images"),
        failsAt("description is checked before the end date",
                R"({"id":"a1","title":"T","endDate":"x","description":5})", "description"),
        failsAt("short description is checked after the image",
                R"({"id":"a1","title":"T","shortDescription":1,"image":1})", "image"),
    });
}

TEST(PromotionTest, FractionalEndDateIsKept) {
    const auto promotion = Promotion::fromJson(json(fullPromotion));
    ASSERT_TRUE(promotion.ok());
    // The value can be compared exactly because a double holds this number with its half without
    // rounding.
    EXPECT_EQ(promotion->endDate, 1767139200.5);
    expectRoundTrip<Promotion>(fullPromotion);
    // The record also has to survive the way through text, and the comparison here is the
    // promotion's own equality.
    EXPECT_EQ(recordFromJsonText<Promotion>(toJsonText(*promotion)), *promotion);
}

// Each case changes one thing in the full promotion and says whether the result still counts as
// equal.
TEST(PromotionTest, Equality) {
    // The lambda returns a value, so it cannot use ASSERT, which returns without one. It reports
    // the failed read together with its text and goes on with a default promotion, so a bad text
    // does not lead to reading a missing value.
    const auto read = [](std::string_view text) {
        auto result = Promotion::fromJson(json(text));
        EXPECT_TRUE(result.ok()) << text;
        return result.ok() ? std::move(result).value() : Promotion{};
    };
    const Promotion base = read(fullPromotion);
    struct Case {
        const char* name;
        const char* json;
        bool equal;
    };
    // The list of images is compared in order, so the same two images swapped count as a
    // difference. The titles are compared with regard to letter case, and the end date down to its
    // fraction.
    const Case cases[] = {
        {"same JSON", fullPromotion, true},
        {"images in another order",
         R"({"id":"a1","title":"Скидка 10%","shortDescription":"На кирпич","description":"До конца месяца",)"
         R"("endDate":1767139200.5,"image":"/a/1.png","images":["/a/2.png","/a/1.png"]})",
         false},
        {"one image fewer",
         R"({"id":"a1","title":"Скидка 10%","shortDescription":"На кирпич","description":"До конца месяца",)"
         R"("endDate":1767139200.5,"image":"/a/1.png","images":["/a/1.png"]})",
         false},
        {"another end date",
         R"({"id":"a1","title":"Скидка 10%","shortDescription":"На кирпич","description":"До конца месяца",)"
         R"("endDate":1767139200,"image":"/a/1.png","images":["/a/1.png","/a/2.png"]})",
         false},
        {"no short description",
         R"({"id":"a1","title":"Скидка 10%","description":"До конца месяца",)"
         R"("endDate":1767139200.5,"image":"/a/1.png","images":["/a/1.png","/a/2.png"]})",
         false},
        {"title in another case",
         R"({"id":"a1","title":"скидка 10%","shortDescription":"На кирпич","description":"До конца месяца",)"
         R"("endDate":1767139200.5,"image":"/a/1.png","images":["/a/1.png","/a/2.png"]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both directions are checked, so an equality that depended on which side comes first
        // would be caught.
        EXPECT_EQ(read(c.json) == base, c.equal);
        EXPECT_EQ(base == read(c.json), c.equal);
    }

    const Promotion noImages = read(R"({"id":"a1","title":"T"})");
    const Promotion emptyImages = read(R"({"id":"a1","title":"T","images":[]})");
    // An absent list and a list with no images are different values, just as the readings above
    // write one without the key and the other as [].
    EXPECT_FALSE(noImages == emptyImages);
    EXPECT_TRUE(emptyImages == read(R"({"id":"a1","title":"T","images":[]})"));
}

// Canonically equivalent texts must be equal although their bytes differ, and this holds for the
// title and for the strings in the image list.
TEST(PromotionTest, TextsCompareByCanonicalEquivalence) {
    // "é" and "й" precomposed against a base letter followed by a combining acute accent or breve.
    const auto precomposed =
        Promotion::fromJson(Json{{"id", "a1"}, {"title", "Caf\u00e9 \u0439"}, {"images", {"\u00e9"}}});
    // The same texts spelt with combining marks: U+0439 becomes U+0438 followed by U+0306, and the
    // accented e becomes a plain e followed by U+0301.
    const auto decomposed =
        Promotion::fromJson(Json{{"id", "a1"}, {"title", "Cafe\u0301 \u0438\u0306"}, {"images", {"e\u0301"}}});
    // The combining accent here is U+0300, a grave and not an acute, so the title is really
    // another text. This guards against a comparison that simply ignores accents.
    const auto otherAccent =
        Promotion::fromJson(Json{{"id", "a1"}, {"title", "Cafe\u0300 \u0439"}, {"images", {"\u00e9"}}});
    ASSERT_TRUE(precomposed.ok() && decomposed.ok() && otherAccent.ok());
    EXPECT_TRUE(*precomposed == *decomposed);
    EXPECT_FALSE(*precomposed == *otherAccent);
    // Compatibility forms are not canonical: the ligature "ﬁ" differs from "fi".
    const auto ligature = Promotion::fromJson(Json{{"id", "a1"}, {"title", "\ufb01"}});
    // Folding the ligature into two letters would need a compatibility normalisation such as NFKC.
    // The check fails if the comparison is ever switched to one.
    const auto letters = Promotion::fromJson(Json{{"id", "a1"}, {"title", "fi"}});
    EXPECT_FALSE(*ligature == *letters);
}

// The strict end date meets the lenient page here: "soon" fails the second promotion, which
// empties the list, but the page still reads and keeps its isLastPage flag.
TEST(PromotionTest, APageWithOneBrokenPromotionHasNoItems) {
    const auto page = GetObjectListResponse<Promotion>::fromJson(
        json(R"({"items":[{"id":"a1","title":"A"},{"id":"a2","title":"B","endDate":"soon"}],"isLastPage":true})"));
    ASSERT_TRUE(page.ok());
    EXPECT_TRUE(page->items.empty());
    EXPECT_TRUE(page->isLastPage);
}

}  // namespace
}  // namespace corvel
