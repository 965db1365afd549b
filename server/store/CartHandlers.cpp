/*
 * Answers the cart and favorites requests of the account in the context. Operations that change
 * the cart write to cart_items and then return getCart, so their answer is read back from the
 * database after the change; changes to favorites answer with JSON null. A quantity travels as
 * text from the request body through NumberText and Decimal into the table, and only then is it
 * used in sums. Refusals go through refuse, and the code after each one relies on it not
 * returning.
 */
#include <set>

#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"
#include "Corvel/Cart/Cart.h"
#include "server/store/Handlers.h"
#include "server/store/ListQuery.h"
#include "server/store/StoreRows.h"

namespace loopback::handlers {
namespace {

// The most of one product a cart line takes.
const corvel::Decimal maxQuantity(1'000'000);

// A whole number's digits in threes, as Russian texts write them: "1 000 000" with no-break spaces.
std::string groupedDigits(const corvel::Decimal& number) {
    // Works for plain digits only, since a sign or a decimal point would be counted as a digit.
    const std::string digits = number.toString();
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the number of digits left is a multiple of three. For "1000000"
        // that is before i = 1 (six left) and i = 4 (three left); the i > 0 test keeps "100000"
        // from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u00A0";
        grouped += digits[i];
    }
    return grouped;
}

// The text of the number under `key` at the top of the JSON object `body`, exactly as it was sent: a quantity
// never passes through a binary floating-point value.
class NumberText : public nlohmann::json_sax<corvel::Json> {
public:
    // The key is held as a view, so its text must outlive the reader; addCartItem passes a string
    // literal.
    explicit NumberText(std::string_view key) : key_(key) {}
    // With a repeated key the last number wins: {"quantity":1,"quantity":2} leaves "2".
    std::optional<std::string> found;
    // Once set it is never cleared, so a body that gives the key both a number and a string is
    // still refused.
    bool otherType = false;

    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t value) override { return number(std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override { return number(std::to_string(value)); }
    // Uses the source text instead of the parsed double, so 0.1 stays "0.1". The library also
    // reports integers too large for 64 bits through this call.
    bool number_float(number_float_t, const string_t& text) override { return number(text); }
    bool string(string_t&) override { return other(); }
    bool binary(binary_t&) override { return other(); }
    bool start_object(std::size_t) override {
        // Must run before the depth grows, because other() accepts a value only at depth 1. In
        // {"quantity":{}} the object is thereby marked as the wrong type, and nothing inside it is
        // taken for the quantity.
        other();
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        other();
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool key(string_t& key) override {
        // Depth 1 is the inside of the outermost container. In {"x":{"quantity":5}} the inner key
        // is met at depth 2 and does not match.
        atKey_ = depth_ == 1 && key == key_;
        return true;
    }
    // Returning false stops the parser and makes sax_parse return false, which addCartItem answers
    // with 400.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool number(const std::string& text) {
        if (atKey_ && depth_ == 1) found = text;
        atKey_ = false;
        return true;
    }
    bool other() {
        if (atKey_ && depth_ == 1) otherType = true;
        atKey_ = false;
        return true;
    }

    std::string_view key_;
    int depth_ = 0;
    // Set by a matching key and cleared by the value that follows it, so one key claims one value.
    bool atKey_ = false;
};

}  // namespace

// The cart as every cart operation answers it. Lines that cannot be ordered do not count towards its total.
Answer getCart(Context& context) {
    const std::string region = accountRegion(context.db, context.accountId);
    Statement lines(context.db, "SELECT product_id, quantity FROM cart_items WHERE account_id = ? ORDER BY added, rowid");
    lines.bind(1, context.accountId);
    corvel::Cart cart;
    std::int64_t total = 0;
    std::set<std::string> inCart;
    std::vector<std::string> categories;
    while (lines.step()) {
        const auto row = productRow(context.db, lines.text(0));
        const corvel::Decimal quantity = corvel::Decimal::parse(lines.text(1)).value_or(0);
        // A product without a price cannot be ordered. The test also guards the dereference of the
        // price in the sum below.
        const bool available = row->product.price.has_value();
        const bool availableInRegion = row->unavailableRegion != region;
        if (available && availableInRegion) total += lineAmount(*row->product.price, quantity);
        cart.items.push_back({.product = row->product,
                              .quantity = quantity,
                              .isAvailable = available,
                              .isAvailableRegion = availableInRegion});
        // Lines that cannot be ordered are recorded too, so a product already in the cart is not
        // suggested again.
        inCart.insert(row->product.id);
        categories.push_back(row->categoryId);
    }
    cart.totalPrice = total;
    if (!cart.items.empty()) {
        cart.suggestions.emplace();
        // The set removes repeated categories and visits them in id order: a cart with "b", "a",
        // "b" takes from "a", then "b". If "a" gives three products, "b" can add one, as the limit
        // of four is for the whole list. An empty cart leaves suggestions unset.
        for (const auto& category : std::set<std::string>(categories.begin(), categories.end())) {
            if (cart.suggestions->size() >= 4) break;
            for (const auto& row : productRows(context.db, category)) {
                if (cart.suggestions->size() >= 4) break;
                // insert().second is true only for a product not yet seen, so one step both checks
                // for a repeat and records the choice.
                if (row.product.price && inCart.insert(row.product.id).second) cart.suggestions->push_back(row.product);
            }
        }
    }
    return Answer::json(cart.toJson());
}

Answer addCartItem(Context& context) {
    const std::string productId = context.argument("productId");
    context.body();
    NumberText reader("quantity");
    // Parses the raw request text, not the parsed JSON, because the number's original digits are
    // needed. A syntax error, a value of another type and a missing key all end in the same
    // refusal.
    if (!corvel::Json::sax_parse(context.request.body, &reader) || reader.otherType || !reader.found) {
        refuse(400, "Bad request: \"quantity\" must be a number");
    }
    const auto quantity = corvel::Decimal::parse(*reader.found);
    if (!quantity || quantity->isNaN() || quantity->isNegative()) refuse(400, "Неверное количество");
    // The limit itself is allowed: 1000000 passes and 1000001 is refused.
    if (*quantity > maxQuantity) refuse(400, "Слишком большое количество: можно не больше " + groupedDigits(maxQuantity));
    if (!productRow(context.db, productId)) refuse(404, "Нет такого товара");
    // Zero means removal, and it is no error if the product was not in the cart, unlike in
    // removeCartItem.
    if (quantity->isZero()) {
        Statement remove(context.db, "DELETE FROM cart_items WHERE account_id = ? AND product_id = ?");
        remove.bind(1, context.accountId).bind(2, productId).run();
    } else {
        // Sets the quantity, it does not add to it: 2 followed by 5 stores 5. On conflict the
        // added time is left alone, so the line keeps its place in the cart.
        Statement upsert(context.db,
                         "INSERT INTO cart_items (account_id, product_id, quantity, added) VALUES (?, ?, ?, ?) "
                         "ON CONFLICT (account_id, product_id) DO UPDATE SET quantity = excluded.quantity");
        upsert.bind(1, context.accountId).bind(2, productId).bind(3, quantity->toString()).bind(4, context.now).run();
    }
    return getCart(context);
}

Answer removeCartItem(Context& context) {
    const std::string productId = context.argument("productId");
    Statement remove(context.db, "DELETE FROM cart_items WHERE account_id = ? AND product_id = ?");
    remove.bind(1, context.accountId).bind(2, productId).run();
    // The count belongs to the latest change on the connection, so it must be read before another
    // statement writes.
    if (context.db.changes() == 0) refuse(404, "Этого товара нет в корзине");
    return getCart(context);
}

Answer favorites(Context& context) {
    const auto query = ListQuery::read(context.body(), {});
    // Without a sort the latest liked come first.
    Statement favourites(context.db,
                         "SELECT product_id FROM favorites WHERE account_id = ? ORDER BY added DESC, rowid DESC");
    favourites.bind(1, context.accountId);
    std::vector<ProductRow> rows;
    while (favourites.step()) rows.push_back(*productRow(context.db, favourites.text(0)));
    sortProducts(rows, query.sort);
    // The ids are collected after sorting because the callback below finds a product by its index:
    // ids[i] and rows[i] must be the same product.
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.product.id);
    return Answer::json(pageOf(ids, query.offsetId, std::nullopt, [&](std::size_t i) { return rows[i].product.toJson(); }));
}

Answer addToFavorites(Context& context) {
    const std::string productId = context.argument("productId");
    if (!productRow(context.db, productId)) refuse(404, "Нет такого товара");
    // Where the pair would break a uniqueness constraint the insert is skipped without an error,
    // and the stored row keeps its earlier added time.
    Statement insert(context.db, "INSERT OR IGNORE INTO favorites (account_id, product_id, added) VALUES (?, ?, ?)");
    insert.bind(1, context.accountId).bind(2, productId).bind(3, context.now).run();
    return Answer::json(nullptr);
}

Answer removeFromFavorites(Context& context) {
    const std::string productId = context.argument("productId");
    // Only an unknown product is refused. Removing a known product that is not a favorite deletes
    // nothing and still succeeds.
    if (!productRow(context.db, productId)) refuse(404, "Нет такого товара");
    Statement remove(context.db, "DELETE FROM favorites WHERE account_id = ? AND product_id = ?");
    remove.bind(1, context.accountId).bind(2, productId).run();
    return Answer::json(nullptr);
}

Answer favoritesProductsIds(Context& context) {
    // Uses the same order as the favorites list has without a sort, but returns the ids alone, in
    // one piece.
    Statement favourites(context.db, "SELECT product_id FROM favorites WHERE account_id = ? ORDER BY added DESC, rowid DESC");
    favourites.bind(1, context.accountId);
    corvel::FavoritesProductsIdsResponce ids;
    while (favourites.step()) ids.productIds.push_back(favourites.text(0));
    return Answer::json(ids.toJson());
}

}  // namespace loopback::handlers
