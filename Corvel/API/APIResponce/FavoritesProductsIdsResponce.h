#pragma once

#include <string>
#include <vector>

#include "Corvel/Common/Codecs.h"

namespace corvel {

// The ids of the customer's favourite products. Its reading never fails: a missing or broken list is empty.
struct FavoritesProductsIdsResponce {
    std::vector<std::string> productIds;

    static MappingResult<FavoritesProductsIdsResponce> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
