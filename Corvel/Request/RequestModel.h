#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/EnumStrings.h"
#include "Corvel/Order/OrderModel.h"
#include "Corvel/Request/RequestItemModel.h"
#include "Corvel/Request/RequestStatus.h"

namespace corvel {

// One request of the customer with its lines and the orders into which the server divides it. `date` is seconds
// since 1970, `total` whole kopecks; the two status colours are hexadecimal colour texts.
struct RequestModel {
    // The fields by which a request list may be sorted, as a list query's sort carries them.
    enum class SortableField { date };

    std::string id;
    std::optional<std::string> title{};
    std::optional<std::string> number{};
    double date = 0;
    std::optional<std::string> contractId{};
    std::string regionId;
    std::optional<std::string> deliveryAddress{};
    std::vector<RequestItemModel> items{};
    std::optional<RequestStatus> status{};
    std::optional<std::string> deliveryComment{};
    std::optional<std::int64_t> total{};
    std::optional<std::string> statusTextColor{};
    std::optional<std::string> statusBackgroundColor{};
    std::optional<std::string> agent{};
    std::optional<std::int64_t> rating{};
    std::optional<std::vector<OrderModel>> orders{};

    static MappingResult<RequestModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

template <>
inline constexpr auto enumStrings<RequestModel::SortableField> =
    EnumTable<RequestModel::SortableField, 1>{{{RequestModel::SortableField::date, "date"}}};

}  // namespace corvel
