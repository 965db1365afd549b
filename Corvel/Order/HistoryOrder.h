#pragma once

#include <string>
#include <vector>

#include "Corvel/Common/TitledValue.h"
#include "Corvel/Order/OrderModel.h"
#include "platform/kits/locale/TimeZone.h"

namespace corvel {

// The history of one order prepared for display: the order's number and one (date, change) pair per entry.
struct HistoryOrder {
    std::string numberOrder;
    std::vector<TitledValue> history{};

    // One HistoryOrder per order whose history is present (an empty history gives one with no pairs), in order.
    // Each entry with both a date and a change text becomes a pair titled with the date as "dd MMMM yyyy, HH:mm" in
    // Russian ("05 марта 2021, 14:07"), in `timeZone`.
    static std::vector<HistoryOrder> fromOrders(const std::vector<OrderModel>& orders,
                                                const kits::TimeZone& timeZone = kits::TimeZone::current());
};

}  // namespace corvel
