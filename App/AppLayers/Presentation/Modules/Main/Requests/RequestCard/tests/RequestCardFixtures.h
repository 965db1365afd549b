/*
 * Builds request data in the shape the card tests need and finds the document rows a card shows.
 * The builders nest: products and items go into an order, orders go into a request, and fields
 * without a parameter get fixed values that a test overwrites on the returned copy. The row finder
 * works the other way, reading what the view ended up showing.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "Corvel/Request/RequestModel.h"

// Requests as the server sends them, for the card's tests.
namespace request_card_testing {

inline corvel::MeasureUnit pieces() {
    return {.id = "u1", .pluralTitle = std::nullopt, .shortTitle = "шт", .count = 1};
}

inline corvel::ProductShort product(std::string id, std::string title, std::optional<std::int64_t> price,
                                    std::optional<corvel::MeasureUnit> unit = pieces()) {
    return {.id = std::move(id), .title = std::move(title), .image = std::nullopt, .price = price,
            .measureUnit = std::move(unit), .promotion = std::nullopt, .promotional = std::nullopt,
            .label = std::nullopt};
}

inline corvel::OrderItem orderItem(std::string product, std::optional<std::int64_t> price = 10000,
                                   std::optional<corvel::OrderItemStatus> status = std::nullopt,
                                   std::optional<double> shippingDate = std::nullopt) {
    return {.product = std::move(product), .measureUnit = pieces(), .quantity = corvel::Decimal(2), .price = price,
            .status = status, .shippingDate = shippingDate};
}

// 5 March 2021, noon UTC: the same day in every time zone a test machine uses.
inline constexpr double march5 = 1614945600;

// By default the order is unpaid with 250000 to pay, and it has no payment date, files or history,
// so a test that needs these sets them on the result.
inline corvel::OrderModel order(std::string id, std::string number, std::vector<corvel::OrderItem> items,
                                corvel::OrderStatus status = corvel::OrderStatus::waitingForPayment,
                                std::optional<std::int64_t> toPay = 250000) {
    return {.id = std::move(id), .number = std::move(number), .items = std::move(items), .status = status,
            .toPay = toPay, .paymentDate = std::nullopt, .files = std::nullopt, .history = std::nullopt};
}

// Called without orders, the request carries an empty list, which is not the same as no list. The
// id is fixed at "r1", so a test with two requests has to change one of them.
inline corvel::RequestModel request(std::vector<corvel::OrderModel> orders = {},
                                    std::optional<corvel::RequestStatus> status = corvel::RequestStatus::processing) {
    corvel::RequestModel model;
    model.id = "r1";
    model.number = "1024";
    model.date = march5;
    model.regionId = "msk";
    model.items = {{.quantity = corvel::Decimal(3), .product = product("p1", "Цемент М500", 45000)}};
    model.status = status;
    // Matches the single line above: 3 × 45000 = 135000.
    model.total = 135000;
    model.orders = std::move(orders);
    return model;
}

// The document rows of the card's documents section, top to bottom.
inline std::vector<std::shared_ptr<CertificateView>> documentRows(const RequestInfoView& view) {
    std::vector<std::shared_ptr<CertificateView>> rows;
    // Depth-first walk with an explicit stack. A missing content view is skipped by the null check
    // below, which gives an empty result.
    std::vector<std::shared_ptr<uikit::UIView>> pending{view.baseView()->certificatesContainer()->contentView()};
    while (!pending.empty()) {
        const auto next = pending.back();
        pending.pop_back();
        if (!next) continue;
        if (const auto row = std::dynamic_pointer_cast<CertificateView>(next)) {
            // The stack yields the last child first, so inserting at the front restores screen
            // order: children A, B are popped as B, A and end up as A, B. The walk does not go
            // inside a row it has found.
            rows.insert(rows.begin(), row);
            continue;
        }
        for (const auto& subview : next->subviews()) pending.push_back(subview);
    }
    return rows;
}

}  // namespace request_card_testing
