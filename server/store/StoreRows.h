#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Decimal.h"
#include "Corvel/Contact/Office.h"
#include "Corvel/Products/MeasureUnit.h"
#include "Corvel/Products/ProductShort.h"
#include "server/store/Database.h"

namespace loopback {

// A product as the lists show it, with what the store filters and sorts by.
struct ProductRow {
    corvel::ProductShort product;
    std::string categoryId;
    std::string brand;
    std::string color;
    std::optional<std::string> promotionId;
    // The region in which the product is not sold, if any.
    std::optional<std::string> unavailableRegion;
};

// Every product in catalogue order, or those of `categoryId` and the categories below it.
std::vector<ProductRow> productRows(Database& db, const std::optional<std::string>& categoryId = std::nullopt);
std::optional<ProductRow> productRow(Database& db, const std::string& productId);
// Sorts in place by the client's sort; without one the order stays. Refused with 400 for a key products do not
// sort by.
void sortProducts(std::vector<ProductRow>& rows, const std::optional<corvel::ObjectListSort>& sort);
corvel::MeasureUnit measureUnit(Database& db, const std::string& unitId);
// The id of the region the account buys in.
std::string accountRegion(Database& db, const std::string& accountId);
// The supplier's offices in display order; with `pickupOnly` those where requests can be collected, with
// `regionId` those of that region.
std::vector<corvel::Office> offices(Database& db, bool pickupOnly, const std::optional<std::string>& regionId = std::nullopt);

// What a line of a cart, a request or an order costs in whole kopecks: its price in kopecks times its decimal
// quantity, rounded once. Every amount the store shows or charges is the sum of its lines' amounts.
std::int64_t lineAmount(std::int64_t price, const corvel::Decimal& quantity);
// The amount of a request's lines, which its order is to be paid with.
std::int64_t requestAmount(Database& db, const std::string& requestId);

}  // namespace loopback
