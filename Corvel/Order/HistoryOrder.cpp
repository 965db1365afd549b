/*
 * Flattens orders into display rows, dropping orders without a history and entries that lack a
 * date or a text.
 */
#include "Corvel/Order/HistoryOrder.h"

#include "platform/kits/locale/DateFormatter.h"

namespace corvel {

std::vector<HistoryOrder> HistoryOrder::fromOrders(const std::vector<OrderModel>& orders,
                                                   const kits::TimeZone& timeZone) {
    // One formatter serves all orders, so every title has the same locale and time zone.
    const kits::DateFormatter format("dd MMMM yyyy, HH:mm", kits::Locale("ru_RU"), timeZone);
    std::vector<HistoryOrder> result;
    for (const OrderModel& order : orders) {
        if (!order.history) continue;
        // The reference stays valid because `result` does not grow again until the next order.
        HistoryOrder& historyOrder = result.emplace_back(HistoryOrder{.numberOrder = order.number});
        for (const OrderHistoryModel& entry : *order.history) {
            if (!entry.date || !entry.changes) continue;
            historyOrder.history.push_back({.title = format.string(*entry.date), .value = *entry.changes});
        }
    }
    return result;
}

}  // namespace corvel
