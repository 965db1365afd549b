/*
 * Reads and writes one history entry through one shared declaration.
 */
#include "Corvel/Order/OrderHistoryModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Both fields are optional, so an incomplete entry can still be held in an order;
// HistoryOrder::fromOrders skips it later.
const auto& orderHistoryMapping() {
    static const auto declaration = mapping<OrderHistoryModel>(  //
        field(&OrderHistoryModel::date, "date", optional),       //
        field(&OrderHistoryModel::changes, "changes", optional));
    return declaration;
}

}  // namespace

MappingResult<OrderHistoryModel> OrderHistoryModel::fromJson(const Json& object) {
    return orderHistoryMapping().read(object);
}

Json OrderHistoryModel::toJson(const WriteOptions& options) const {
    return orderHistoryMapping().write(*this, options);
}

}  // namespace corvel
