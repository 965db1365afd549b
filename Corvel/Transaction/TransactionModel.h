#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"
#include "Corvel/Common/EnumStrings.h"

namespace corvel {

// One payment transaction of the customer. `total` is whole kopecks; `date` is seconds since 1970.
struct TransactionModel {
    // The fields by which a transaction list may be sorted, as a list query's sort carries them.
    enum class SortableField { date };

    std::string id;
    std::int64_t total = 0;
    std::string requestNumber;
    std::optional<double> date{};
    std::string number;
    std::optional<std::string> orderNumber{};

    static MappingResult<TransactionModel> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

template <>
inline constexpr auto enumStrings<TransactionModel::SortableField> =
    EnumTable<TransactionModel::SortableField, 1>{{{TransactionModel::SortableField::date, "date"}}};

}  // namespace corvel
