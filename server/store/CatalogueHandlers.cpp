/*
 * Serves the catalogue (categories, products, promotions, offered filters) and the filter sets an
 * account saves. Product requests load rows through productRows, narrow them in memory with
 * meetsFilters, and the product list is then sorted and cut into a page by pageOf. Saved sets live
 * in user_filters, found by account, category and name, with their values kept as JSON text.
 * Handlers make their checks through refuse and count on it to end the request, so the writes
 * after a failed check do not run.
 */
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>

#include "Corvel/API/APIParams/Product/CreateFilterParams.h"
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/Categories/ProductCategory.h"
#include "Corvel/Filter/UserProductFilter.h"
#include "Corvel/Products/ProductFull.h"
#include "Corvel/Promontion/Promotion.h"
#include "server/store/Handlers.h"
#include "server/store/ListQuery.h"
#include "server/store/ProductFilters.h"
#include "server/store/StoreRows.h"

namespace loopback::handlers {
namespace {

void requireCategory(Database& db, const std::string& id) {
    Statement category(db, "SELECT 1 FROM categories WHERE id = ?");
    category.bind(1, id);
    if (!category.step()) refuse(404, "Нет такой категории");
}

// The sub-categories of `parentId` (the top of the tree when empty); with `filters`, only those holding a
// product that meets them.
corvel::Json subcategories(Database& db, const std::string& parentId, const std::vector<corvel::ProductFilterShort>& filters) {
    // An unknown parent is refused, so an empty list means that the category exists but has
    // nothing to show.
    if (!parentId.empty()) requireCategory(db, parentId);
    // A top category may have NULL as its parent; coalesce turns that into the empty string, which
    // is what an empty parentId binds. The EXISTS column gives 0 or 1 and ignores the filters, so
    // hasChilds can be true when no child would pass them.
    Statement children(db,
                       "SELECT c.id, c.title, c.image, EXISTS (SELECT 1 FROM categories k WHERE k.parent_id = c.id) "
                       "FROM categories c WHERE coalesce(c.parent_id, '') = ? ORDER BY c.position");
    children.bind(1, parentId);
    corvel::Json items = corvel::Json::array();
    while (children.step()) {
        const corvel::ProductCategory category{.id = children.text(0),
                                               .title = children.text(1),
                                               .image = children.optionalText(2),
                                               .hasChilds = children.integer(3) != 0};
        if (!filters.empty()) {
            const auto rows = productRows(db, category.id);
            // none_of is true for an empty range, so with filters a category without products is
            // left out as well. Without filters it stays in the list.
            if (std::none_of(rows.begin(), rows.end(), [&](const auto& row) { return meetsFilters(row, filters); })) {
                continue;
            }
        }
        items.push_back(category.toJson());
    }
    return items;
}

// Case folding through ICU works for Cyrillic too, so "ЦЕМЕНТ" and "Цемент" compare equal. Both
// sides of a comparison must be folded.
icu::UnicodeString folded(const std::string& text) { return icu::UnicodeString::fromUTF8(text).foldCase(); }

// Reads columns by position: a query used with this must select name, category_id and
// filter_values in that order.
corvel::UserProductFilter userFilterFrom(const Statement& row) {
    corvel::UserProductFilter filter{.name = row.text(0), .categoryId = row.text(1), .values = {}, .newName = std::nullopt};
    // Text that does not parse, or is not an array, gives a set with no values, and a single
    // unreadable entry is skipped. One bad row therefore does not spoil the whole list.
    if (const auto values = corvel::parseJson(row.text(2)); values && values->is_array()) {
        for (const auto& value : *values) {
            if (auto read = corvel::ProductFilterShort::fromJson(value)) filter.values.push_back(std::move(read).value());
        }
    }
    return filter;
}

// Writes the array form that userFilterFrom reads back, so the two must change together.
std::string filterValuesText(const std::vector<corvel::ProductFilterShort>& values) {
    corvel::Json array = corvel::Json::array();
    for (const auto& value : values) array.push_back(value.toJson());
    return corvel::jsonText(array);
}

void checkFilterName(const std::string& name) {
    // size() counts bytes, and a Cyrillic letter takes two in UTF-8: a name of 50 such letters
    // just fits.
    if (name.empty() || name.size() > 100) refuse(400, "Укажите название набора");
}

// A set may only name filters the catalogue offers: matching any product against it refuses the others.
void checkFilterValues(const std::vector<corvel::ProductFilterShort>& values) {
    for (const auto& value : values) {
        if (!value.id) refuse(400, "Bad request: a filter needs an id");
    }
    // Called only for the refusal it may raise; whether the blank product matches is of no
    // interest.
    meetsFilters(ProductRow{}, values);
}

}  // namespace

// With the count of the products below the parent that meet the filters, which the app shows and needs to tell
// "nothing found" from a list to open.
Answer categoriesWithParams(Context& context) {
    const auto query = ListQuery::read(context.body(), {"parentId"});
    const auto parentId = query.value("parentId");
    const corvel::Json items = subcategories(context.db, parentId.value_or(""), query.filters);
    // An absent and an empty parentId both become nullopt, which is also what getProducts passes
    // when no parent is given. The count thus covers the same part of the tree as the list.
    const auto rows = productRows(context.db, parentId && !parentId->empty() ? parentId : std::nullopt);
    const auto matching = std::count_if(rows.begin(), rows.end(), [&](const ProductRow& row) { return meetsFilters(row, query.filters); });
    // The sub-categories are sent whole, without paging, hence the fixed isLastPage.
    return Answer::json(corvel::Json{{"items", items}, {"isLastPage", true}, {"productsCount", std::int64_t(matching)}});
}

Answer categoriesOfParent(Context& context) {
    // No filters are passed, so categories without products are listed too.
    return Answer::json(subcategories(context.db, context.optionalArgument("parentId").value_or(""), {}));
}

Answer getProducts(Context& context) {
    const auto query = ListQuery::read(context.body(), {"parentId", "search", "promotionId"});
    // Both accepted types go through the same code; what narrows the list is the presence of
    // promotionId, not the type.
    if (query.type != "Product" && query.type != "ProductsInPromotion") {
        refuse(400, "Bad request: no list of \"" + query.type + "\"");
    }
    const auto parentId = query.value("parentId");
    if (parentId) requireCategory(context.db, *parentId);
    auto rows = productRows(context.db, parentId);
    const auto promotionId = query.value("promotionId");
    const auto search = query.value("search");
    // The needle is folded once, before the loop, while each title is folded as it is compared.
    const auto needle = search ? folded(*search) : icu::UnicodeString();
    std::erase_if(rows, [&](const ProductRow& row) {
        if (promotionId && row.promotionId != promotionId) return true;
        // A match may begin anywhere in the title: "мент" finds "Цемент". A negative index means
        // that it was not found.
        if (search && folded(row.product.title).indexOf(needle) < 0) return true;
        return !meetsFilters(row, query.filters);
    });
    sortProducts(rows, query.sort);
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row.product.id);
    // The total is counted after filtering but before paging, so it is the number of all matches,
    // not of those on the page.
    return Answer::json(pageOf(ids, query.offsetId, static_cast<std::int64_t>(rows.size()),
                               [&](std::size_t i) { return rows[i].product.toJson(); }));
}

Answer getProductInfo(Context& context) {
    const std::string id = context.argument("id");
    const auto row = productRow(context.db, id);
    if (!row) refuse(404, "Нет такого товара");
    // The join is a LEFT JOIN so that a product without a certificate file still gives a row;
    // f.title is then NULL and the certificate stays unset below.
    Statement details(context.db,
                      "SELECT p.description, p.images, p.properties, p.extra_units, f.title, f.path, "
                      "p.region_restrictions, p.measure_restrictions, p.preorder_only FROM products p "
                      "LEFT JOIN files f ON f.id = p.certificate_file WHERE p.id = ?");
    details.bind(1, id);
    // The result is not tested because productRow has just found a product with the same id.
    details.step();
    const auto& shortProduct = row->product;
    corvel::ProductFull product{.id = shortProduct.id,
                                .title = shortProduct.title,
                                .description = details.optionalText(0),
                                .images = std::vector<std::string>{},
                                .price = shortProduct.price,
                                .promotion = shortProduct.promotion,
                                .promotional = shortProduct.promotional,
                                .properties = std::vector<corvel::TitledValue>{},
                                .measureUnit = shortProduct.measureUnit,
                                .additionalMeasureUnits = std::vector<corvel::MeasureUnit>{},
                                .certificate = std::nullopt,
                                .regionRestrictions = details.optionalText(6),
                                .measureRestrictions = details.optionalText(7),
                                .preorderOnly = details.integer(8) != 0,
                                .suggestions = std::vector<corvel::ProductShort>{},
                                .label = shortProduct.label};
    // Stored text that does not parse counts as an empty array. An element that is not a string
    // makes get throw.
    for (const auto& image : corvel::parseJson(details.text(1)).value_or(corvel::Json::array())) {
        product.images->push_back(image.get<std::string>());
    }
    for (const auto& property : corvel::parseJson(details.text(2)).value_or(corvel::Json::array())) {
        // A property that cannot be read is skipped, and the others are kept.
        if (auto read = corvel::TitledValue::fromJson(property)) product.properties->push_back(std::move(read).value());
    }
    for (const auto& unit : corvel::parseJson(details.text(3)).value_or(corvel::Json::array())) {
        // The stored array holds only references to units; each is looked up to give the full
        // unit.
        product.additionalMeasureUnits->push_back(measureUnit(context.db, unit.get<std::string>()));
    }
    if (!details.isNull(4)) product.certificate = corvel::Certificate{.title = details.text(4), .url = details.text(5)};
    for (const auto& other : productRows(context.db, row->categoryId)) {
        // Up to four other products of the category, in the order productRows gives them. Unlike
        // the cart's suggestions, these may include products without a price.
        if (other.product.id != id && product.suggestions->size() < 4) product.suggestions->push_back(other.product);
    }
    return Answer::json(product.toJson());
}

Answer promotions(Context& context) {
    const auto query = ListQuery::read(context.body(), {});
    Statement promotions(context.db,
                         "SELECT id, title, short_description, description, end_date, image, images FROM promotions "
                         "ORDER BY position");
    ListItems items;
    while (promotions.step()) {
        corvel::Promotion promotion{.id = promotions.text(0),
                                    .title = promotions.text(1),
                                    .shortDescription = promotions.optionalText(2),
                                    .description = promotions.optionalText(3),
                                    .endDate = promotions.optionalReal(4),
                                    .image = promotions.optionalText(5),
                                    .images = std::vector<std::string>{}};
        for (const auto& image : corvel::parseJson(promotions.text(6)).value_or(corvel::Json::array())) {
            promotion.images->push_back(image.get<std::string>());
        }
        // The id is kept beside the JSON because pageOf works from an offset id.
        items.emplace_back(promotion.id, promotion.toJson());
    }
    return Answer::json(pageOf(items, query.offsetId));
}

Answer getFilters(Context& context) {
    const auto query = ListQuery::read(context.body(), {"parentId"});
    // Absent and empty are treated alike, and both are refused before any category is looked up.
    const auto parentId = query.value("parentId").value_or("");
    if (parentId.empty()) refuse(400, "Bad request: filters belong to a category");
    requireCategory(context.db, parentId);
    // The choices are worked out from the category's products and the filters already chosen, so
    // the answer can differ from one selection to the next.
    return Answer::json(offeredFilters(productRows(context.db, parentId), query.filters).toJson());
}

Answer userFilters(Context& context) {
    const auto query = ListQuery::read(context.body(), {"categoryId"});
    const auto categoryId = query.value("categoryId");
    if (!categoryId) refuse(400, "Bad request: saved filter sets belong to a category");
    // The category is not checked for existence: one with no saved sets gives an empty list. Sets
    // created at the same moment are ordered by name.
    Statement filters(context.db,
                      "SELECT name, category_id, filter_values FROM user_filters WHERE account_id = ? AND category_id = ? "
                      "ORDER BY created, name");
    filters.bind(1, context.accountId).bind(2, *categoryId);
    ListItems items;
    while (filters.step()) {
        const auto filter = userFilterFrom(filters);
        // The name serves as the paging id. Within one account and category it identifies a set,
        // since creating and renaming refuse a name already taken.
        items.emplace_back(filter.name, filter.toJson());
    }
    return Answer::json(pageOf(items, query.offsetId));
}

Answer createUserFilter(Context& context) {
    const auto params = context.read(corvel::CreateFilterParams::fromJson(context.body()));
    checkFilterName(params.name);
    checkFilterValues(params.values);
    requireCategory(context.db, params.categoryId);
    // The name is compared only within this account and category, so the same name can be used
    // again in another category.
    Statement taken(context.db, "SELECT 1 FROM user_filters WHERE account_id = ? AND category_id = ? AND name = ?");
    taken.bind(1, context.accountId).bind(2, params.categoryId).bind(3, params.name);
    if (taken.step()) refuse(409, "Набор с таким названием уже есть");
    Statement insert(context.db,
                     "INSERT INTO user_filters (account_id, category_id, name, filter_values, created) VALUES (?, ?, ?, ?, ?)");
    insert.bind(1, context.accountId).bind(2, params.categoryId).bind(3, params.name);
    insert.bind(4, filterValuesText(params.values)).bind(5, context.now).run();
    return Answer::json(corvel::UserProductFilter{.name = params.name, .categoryId = params.categoryId,
                                                  .values = params.values, .newName = std::nullopt}
                            .toJson());
}

Answer updateUserFilter(Context& context) {
    const auto params = context.read(corvel::UpdateFilterParams::fromJson(context.body()));
    checkFilterValues(params.values);
    // params.name finds the stored set and newName, when given, replaces it. The resulting name is
    // checked in both cases.
    const std::string name = params.newName.value_or(params.name);
    checkFilterName(name);
    // Skipped when the name stays the same, because the set would otherwise find itself and be
    // refused as a duplicate.
    if (name != params.name) {
        Statement taken(context.db, "SELECT 1 FROM user_filters WHERE account_id = ? AND category_id = ? AND name = ?");
        taken.bind(1, context.accountId).bind(2, params.categoryId).bind(3, name);
        if (taken.step()) refuse(409, "Набор с таким названием уже есть");
    }
    Statement update(context.db,
                     "UPDATE user_filters SET name = ?, filter_values = ? WHERE account_id = ? AND category_id = ? "
                     "AND name = ?");
    // The new name is bound first and the old one last, in the WHERE clause. Swapping them would
    // look for a set under the name it does not have yet.
    update.bind(1, name).bind(2, filterValuesText(params.values)).bind(3, context.accountId);
    update.bind(4, params.categoryId).bind(5, params.name).run();
    // The only place where a missing set is noticed. SQLite counts the rows matched by the UPDATE,
    // so saving the same values again still counts as one change and is not refused.
    if (context.db.changes() == 0) refuse(404, "Нет такого набора фильтров");
    return Answer::json(corvel::UserProductFilter{.name = name, .categoryId = params.categoryId, .values = params.values,
                                                  .newName = std::nullopt}
                            .toJson());
}

Answer deleteUserFilter(Context& context) {
    const auto params = context.read(corvel::DeleteSetUserFilterParams::fromJson(context.body()));
    Statement remove(context.db, "DELETE FROM user_filters WHERE account_id = ? AND category_id = ? AND name = ?");
    remove.bind(1, context.accountId).bind(2, params.categoryId).bind(3, params.name).run();
    // Deleting a set a second time is refused, unlike removing a favorite, which succeeds again.
    if (context.db.changes() == 0) refuse(404, "Нет такого набора фильтров");
    return Answer::json(nullptr);
}

}  // namespace loopback::handlers
