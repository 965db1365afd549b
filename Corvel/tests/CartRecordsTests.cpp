/*
 * Checks the cart and its lines: which keys are required, which faults are tolerated, and that
 * quantities stay exact decimals. The line helper builds the JSON of one cart line, and both the
 * single line tests and the cart tables use it. A fault in the lines fails the cart, while a fault
 * in the total or the suggestions only loses that part.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/Cart/Cart.h"
#include "Corvel/Cart/CartItem.h"
#include "Corvel/tests/RecordCases.h"

namespace corvel {
namespace {

using testing::expectReadings;
using testing::expectRoundTrip;
using testing::failsAt;
using testing::json;
using testing::reads;

// The smallest product that reads: the failing cases below show that the id and the title are both
// needed.
constexpr const char* cement = R"({"id":"p1","title":"Цемент М500"})";

// Builds the JSON of a cart line. The quantity and product are pasted in as raw JSON, so a
// quantity given as text must bring its own quotes, as in R"("2.5")". The two flags have opposite
// values, so a mix-up between them would show in the writing.
std::string line(std::string_view quantity, std::string_view product = cement) {
    return R"({"product":)" + std::string(product) + R"(,"quantity":)" + std::string(quantity) +
           R"(,"isAvailable":true,"isAvailableInRegion":false})";
}

// A quantity may come as a number or as text that starts with one. It is always written back as a
// number, so "12.50 кг" loses its unit and its last zero and becomes 12.5. Text without a number
// fails the line, and a fault inside the product is reported under "product".
TEST(CartItemTest, Readings) {
    expectReadings<CartItem>({
        reads("whole", line("2"), line("2")),
        reads("a tenth stays exact", line("0.1"), line("0.1")),
        reads("quantity as text", line(R"("2.5")"), line("2.5")),
        reads("quantity text with a unit behind", line(R"("12.50 кг")"), line("12.5")),
        reads("product with a measure unit",
              line("3", R"({"id":"p1","title":"t","measureUnit":{"id":"u","shortTitle":"м²","count":"2.5"}})"),
              line("3", R"({"id":"p1","title":"t","measureUnit":{"id":"u","shortTitle":"м²","count":2.5}})")),
        failsAt("quantity text without a number", line(R"("много")"), "quantity"),
        failsAt("no quantity", R"({"product":{"id":"p1","title":"t"},"isAvailable":true,"isAvailableInRegion":true})",
                "quantity"),
        failsAt("product without title", line("1", R"({"id":"p1"})"), "product"),
        failsAt("product without id", line("1", R"({"title":"t"})"), "product"),
        failsAt("region flag under the field's own name",
                R"({"product":{"id":"p1","title":"t"},"quantity":1,"isAvailable":true,"isAvailableRegion":true})",
                "isAvailableInRegion"),
        failsAt("availability as text",
                R"({"product":{"id":"p1","title":"t"},"quantity":1,"isAvailable":"true","isAvailableInRegion":true})",
                "isAvailable"),
    });
}

TEST(CartItemTest, QuantityIsDecimalNotDouble) {
    const auto item = CartItem::fromJson(json(line("0.1")));
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(item->quantity, *Decimal::parse("0.1"));
    // Three tenths add up to exactly 0.3 in decimal. With doubles the sum would be
    // 0.30000000000000004 and this check would fail.
    EXPECT_EQ(item->quantity + item->quantity + item->quantity, *Decimal::parse("0.3"));
    EXPECT_TRUE(item->isAvailable);
    // The field is named isAvailableRegion but its JSON key is isAvailableInRegion; the readings
    // above refuse the field's name as a key.
    EXPECT_FALSE(item->isAvailableRegion);
}

// The lines are required and strict: one bad line fails the cart. The total and the suggestions
// are lenient: a total of 2.5 or "250" is dropped, and one bad suggestion drops the whole list,
// yet the cart still reads. The field called items is stored under the key "cartItem".
TEST(CartTest, Readings) {
    const std::string lines = "[" + line("1") + "," + line("0.5") + "]";
    expectReadings<Cart>({
        reads("no lines", R"({"cartItem":[]})", R"({"cartItem":[]})"),
        reads("lines, total and suggestions",
              R"({"cartItem":)" + lines + R"(,"totalPrice":250,"suggestions":[{"id":"p2","title":"Песок"}]})",
              R"({"cartItem":)" + lines + R"(,"totalPrice":250,"suggestions":[{"id":"p2","title":"Песок"}]})"),
        reads("fractional total", R"({"cartItem":[],"totalPrice":2.5})", R"({"cartItem":[]})"),
        reads("total as text", R"({"cartItem":[],"totalPrice":"250"})", R"({"cartItem":[]})"),
        reads("one broken suggestion drops them all",
              R"({"cartItem":[],"suggestions":[{"id":"p2","title":"Песок"},{"id":"p3"}]})", R"({"cartItem":[]})"),
        reads("suggestions not a list", R"({"cartItem":[],"suggestions":{"id":"p2","title":"Песок"}})",
              R"({"cartItem":[]})"),
        failsAt("no lines key", R"({"totalPrice":0})", "cartItem"),
        failsAt("null lines", R"({"cartItem":null})", "cartItem"),
        failsAt("lines under the field's own name", R"({"items":[]})", "cartItem"),
        failsAt("one broken line", R"({"cartItem":[)" + line("1") + "," + line("1", R"({"id":"p2"})") + "]}",
                "cartItem"),
        failsAt("a line that is not an object", R"({"cartItem":[7]})", "cartItem"),
    });
    expectRoundTrip<Cart>(R"({"cartItem":)" + lines + R"(,"totalPrice":250})");
}

// A whole total is kept as the integer it came as, with no scaling.
TEST(CartTest, TotalIsWholeKopecks) {
    const auto cart = Cart::fromJson(json(R"({"cartItem":[],"totalPrice":250})"));
    ASSERT_TRUE(cart.ok());
    EXPECT_EQ(cart->totalPrice, 250);
    EXPECT_FALSE(cart->suggestions);
}

// A total of zero and an absent total are different states: zero is written as 0, while an absent
// total leaves its key out. The list of lines is written even with nothing in it.
TEST(CartTest, EmptyCartHasAZeroTotalAndWritesOnlyWhatItHolds) {
    const Cart empty{.items = {}, .suggestions = std::nullopt, .totalPrice = 0};
    EXPECT_EQ(json(toJsonText(empty)), json(R"({"cartItem":[],"totalPrice":0})"));

    const Cart withoutTotal{.items = {}, .suggestions = std::nullopt, .totalPrice = std::nullopt};
    EXPECT_EQ(json(toJsonText(withoutTotal)), json(R"({"cartItem":[]})"));
}

}  // namespace
}  // namespace corvel
