/*
 * Reads products, units, offices and account regions from the database into the objects the API
 * answers with, and works out line and request amounts. The product queries share one column list
 * and one row reader that match by position, so changing the order of one means changing the
 * other. A product list is read in catalogue order first and may then be sorted in memory, where
 * ties fall back on that order.
 */
#include "server/store/StoreRows.h"

#include <algorithm>

#include "server/store/Context.h"

namespace loopback {
namespace {

// The trailing space matters, as WHERE or ORDER BY is appended straight after it. The left join
// keeps products without a promotion, whose end_date then comes as null.
constexpr std::string_view productColumns =
    "SELECT p.id, p.title, p.image, p.price, u.id, u.plural_title, u.short_title, u.count, p.promotion_id, "
    "p.old_price, pr.end_date, p.label_title, p.label_color, p.category_id, p.brand, p.color, p.unavailable_region "
    "FROM products p JOIN units u ON u.id = p.unit_id LEFT JOIN promotions pr ON pr.id = p.promotion_id ";

ProductRow rowFrom(const Statement& row) {
    ProductRow product;
    auto& shortProduct = product.product;
    shortProduct.id = row.text(0);
    shortProduct.title = row.text(1);
    shortProduct.image = row.optionalText(2);
    shortProduct.price = row.optionalInteger(3);
    shortProduct.measureUnit = corvel::MeasureUnit{.id = row.text(4),
                                                   .pluralTitle = row.optionalText(5),
                                                   .shortTitle = row.text(6),
                                                   .count = corvel::Decimal::parse(row.text(7)).value_or(1)};
    product.promotionId = row.optionalText(8);
    shortProduct.promotional = product.promotionId.has_value();
    // The promotion object depends on promotion_id alone: an old price on a product without one is
    // not passed on.
    if (product.promotionId) {
        shortProduct.promotion = corvel::ProductPromotion{.oldPrice = row.optionalInteger(9), .endDate = row.optionalInteger(10)};
    }
    if (!row.isNull(11)) shortProduct.label = corvel::LabelModel{.title = row.optionalText(11), .color = row.optionalText(12)};
    product.categoryId = row.text(13);
    product.brand = row.text(14);
    product.color = row.text(15);
    product.unavailableRegion = row.optionalText(16);
    return product;
}

}  // namespace

std::vector<ProductRow> productRows(Database& db, const std::optional<std::string>& categoryId) {
    static const std::string all = std::string(productColumns) + "ORDER BY p.rowid";
    // Starts from the bound category and keeps adding the children of what it has found, so the
    // chosen category's own products are included. UNION ALL drops no repeats, so the parent links
    // must not form a loop.
    static const std::string inTree =
        "WITH RECURSIVE tree(id) AS (SELECT ?1 UNION ALL SELECT c.id FROM categories c JOIN tree t ON c.parent_id = t.id) " +
        std::string(productColumns) + "WHERE p.category_id IN tree ORDER BY p.rowid";
    Statement statement(db, categoryId ? inTree : all);
    if (categoryId) statement.bind(1, *categoryId);
    std::vector<ProductRow> rows;
    while (statement.step()) rows.push_back(rowFrom(statement));
    return rows;
}

std::optional<ProductRow> productRow(Database& db, const std::string& productId) {
    static const std::string byId = std::string(productColumns) + "WHERE p.id = ?";
    Statement statement(db, byId);
    statement.bind(1, productId);
    if (!statement.step()) return std::nullopt;
    return rowFrom(statement);
}

// Ties keep the order the rows came in, so that paging by the last id is stable.
void sortProducts(std::vector<ProductRow>& rows, const std::optional<corvel::ObjectListSort>& sort) {
    if (!sort) return;
    const bool descending = sort->direction == corvel::ObjectListSort::SortDirectionType::desc;
    const auto field = corvel::enumFromString<corvel::ProductShort::SortableField>(sort->property);
    // An unknown key has to stop here, as the comparison below dereferences field.
    if (!field) refuse(400, "Bad request: products do not sort by \"" + sort->property + "\"");
    // Negative puts a first, positive puts b first, zero is a tie. A result of 1 or -1 is turned
    // round for a descending sort, while 2 or -2 holds in both directions.
    const auto compare = [&](const ProductRow& a, const ProductRow& b) -> int {
        switch (*field) {
            case corvel::ProductShort::SortableField::title:
                return a.product.title < b.product.title ? -1 : a.product.title > b.product.title ? 1 : 0;
            case corvel::ProductShort::SortableField::price:
                // Products without a price come last either way.
                if (a.product.price.has_value() != b.product.price.has_value()) return a.product.price ? -2 : 2;
                if (!a.product.price) return 0;
                return *a.product.price < *b.product.price ? -1 : *a.product.price > *b.product.price ? 1 : 0;
            case corvel::ProductShort::SortableField::promontion:
                // Gives 1, 0 or -1, so ascending puts products without a promotion first and
                // descending those with one.
                return static_cast<int>(a.promotionId.has_value()) - static_cast<int>(b.promotionId.has_value());
        }
        return 0;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const ProductRow& a, const ProductRow& b) {
        const int order = compare(a, b);
        if (order == 2 || order == -2) return order < 0;
        // Descending swaps the test instead of reversing the sorted rows, so equal rows keep their
        // incoming order here too.
        return descending ? order > 0 : order < 0;
    });
}

corvel::MeasureUnit measureUnit(Database& db, const std::string& unitId) {
    Statement statement(db, "SELECT id, plural_title, short_title, count FROM units WHERE id = ?");
    statement.bind(1, unitId);
    statement.step();
    return {.id = statement.text(0),
            .pluralTitle = statement.optionalText(1),
            .shortTitle = statement.text(2),
            .count = corvel::Decimal::parse(statement.text(3)).value_or(1)};
}

std::string accountRegion(Database& db, const std::string& accountId) {
    Statement region(db, "SELECT region_id FROM accounts WHERE id = ?");
    region.bind(1, accountId);
    region.step();
    return region.text(0);
}

std::vector<corvel::Office> offices(Database& db, bool pickupOnly, const std::optional<std::string>& regionId) {
    // The offices of a region are those of its contact, which bears the region's id.
    Statement statement(db,
                        "SELECT id, title, working_hours, address, phone, email, lat, lon FROM offices "
                        "WHERE (pickup = 1 OR ?1 = 0) AND (?2 IS NULL OR contact_id = ?2) ORDER BY position");
    // Each condition can be switched off: with ?1 as 0 the pickup test holds for every office, and
    // a null ?2 lifts the region test.
    statement.bind(1, static_cast<std::int64_t>(pickupOnly)).bind(2, regionId);
    std::vector<corvel::Office> rows;
    while (statement.step()) {
        rows.push_back({.id = statement.text(0),
                        .title = statement.text(1),
                        .workingHours = statement.optionalText(2),
                        .address = statement.optionalText(3),
                        .phone = statement.optionalText(4),
                        .email = statement.optionalText(5),
                        .lat = statement.optionalReal(6),
                        .lon = statement.optionalReal(7)});
    }
    return rows;
}

std::int64_t lineAmount(std::int64_t price, const corvel::Decimal& quantity) {
    // For example 101 kopecks times 1.3 is 131.3, which gives 131. A result that does not convert
    // to a 64-bit integer counts as 0.
    return (corvel::Decimal(price) * quantity).rounded(0).toInt64().value_or(0);
}

std::int64_t requestAmount(Database& db, const std::string& requestId) {
    Statement lines(db, "SELECT price, quantity FROM request_items WHERE request_id = ? ORDER BY position");
    lines.bind(1, requestId);
    std::int64_t amount = 0;
    while (lines.step()) amount += lineAmount(lines.integer(0), corvel::Decimal::parse(lines.text(1)).value_or(0));
    return amount;
}

}  // namespace loopback
