/*
 * Builds model objects with fixed defaults and encodes them through the models' own toJson, so
 * that the fake answers keep the same format as the models. A test makes products first, then
 * wraps them into a page or a cart.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Corvel/API/APIResponce/FavoritesProductsIdsResponce.h"
#include "Corvel/Cart/Cart.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Products/ProductShort.h"

// Favourite products and their server answers, for the tests of this area.
inline corvel::ProductShort favoriteProduct(std::string id, std::string title, std::int64_t price) {
    // Only the id, title and price vary; the product has no image, promotion or label.
    return corvel::ProductShort{
        .id = std::move(id),
        .title = std::move(title),
        .image = std::nullopt,
        .price = price,
        .measureUnit = corvel::MeasureUnit{.id = "pcs", .pluralTitle = std::nullopt, .shortTitle = "шт", .count = 1},
        .promotion = std::nullopt,
        .promotional = false,
        .label = std::nullopt};
}

inline corvel::Json favoritesPage(const std::vector<corvel::ProductShort>& items, bool isLastPage) {
    // Started as an array so that a page without items still carries an empty list.
    corvel::Json list = corvel::Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    return corvel::Json{{"items", list}, {"isLastPage", isLastPage}};
}

inline corvel::Json favoriteIdsAnswer(std::vector<std::string> ids) {
    return corvel::FavoritesProductsIdsResponce{.productIds = std::move(ids)}.toJson();
}

inline corvel::Json cartAnswer(const std::vector<std::pair<corvel::ProductShort, int>>& lines) {
    // The total stays 0 whatever the lines hold: 3 pieces at 100 still give 0, so do not check
    // totals against this answer.
    corvel::Cart cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0};
    for (const auto& [product, quantity] : lines)
        cart.items.push_back(corvel::CartItem{.product = product, .quantity = corvel::Decimal(quantity)});
    return cart.toJson();
}
