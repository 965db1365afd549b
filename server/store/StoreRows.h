#pragma once

#include <optional>
#include <string>
#include <vector>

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
corvel::MeasureUnit measureUnit(Database& db, const std::string& unitId);
// The supplier's offices in display order; with `pickupOnly` those where requests can be collected.
std::vector<corvel::Office> offices(Database& db, bool pickupOnly);

}  // namespace loopback
