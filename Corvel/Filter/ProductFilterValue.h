#pragma once

#include <optional>
#include <string>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// One value of a product filter, offered or chosen; a range carries only min and max.
struct ProductFilterValue {
    std::optional<std::string> title{};
    std::optional<std::string> value{};
    std::optional<double> min{};
    std::optional<double> max{};

    static MappingResult<ProductFilterValue> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;

    friend bool operator==(const ProductFilterValue&, const ProductFilterValue&) = default;
};

}  // namespace corvel
