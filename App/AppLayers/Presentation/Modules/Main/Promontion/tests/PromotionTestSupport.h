/*
 * Builds a filled-in promotion and wraps promotions into the JSON body of one page, ready to be
 * queued as a network answer.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/Promontion/Promotion.h"
#include "Corvel/Common/Json.h"

// Promotions as the server sends them, for the tests of this area.
inline corvel::Promotion samplePromotion(std::string id, std::string title = "Весенние скидки на кровлю") {
    // The short description and the pictures are set, so a test about missing data has to clear
    // them itself.
    return {.id = std::move(id),
            .title = std::move(title),
            .shortDescription = "Только до конца месяца",
            .description = "Скидки на товары акции во всех офисах.",
            .endDate = 1'760'000'000,
            .image = "/images/promotions/list.png",
            .images = std::vector<std::string>{"/images/promotions/1.png", "/images/promotions/2.png"}};
}

// With no items the list is an empty array, not null. isLastPage set to true keeps the app from
// asking for a further page.
inline corvel::Json promotionPage(const std::vector<corvel::Promotion>& items, bool isLastPage) {
    corvel::Json list = corvel::Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    return corvel::Json{{"items", list}, {"isLastPage", isLastPage}};
}
