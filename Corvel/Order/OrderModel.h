#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/TitledValue.h"
#include "Corvel/Order/OrderHistoryModel.h"
#include "Corvel/Order/OrderItem.h"
#include "Corvel/Order/OrderStatus.h"

namespace corvel {

// One order of a request, paid and shipped on its own. `toPay` is whole kopecks, `paymentDate` seconds since 1970;
// each of `files` pairs a document's name (`title`) with the file id to download (`value`).
struct OrderModel {
    std::string id;
    std::string number;
    std::vector<OrderItem> items{};
    OrderStatus status = OrderStatus::processing;
    std::optional<std::int64_t> toPay{};
    std::optional<double> paymentDate{};
    std::optional<std::vector<TitledValue>> files{};
    std::optional<std::vector<OrderHistoryModel>> history{};

    static MappingResult<OrderModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
