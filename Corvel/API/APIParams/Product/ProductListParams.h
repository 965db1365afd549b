#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"
#include "Corvel/Common/Codecs.h"
#include "Corvel/Filter/ProductFilterShort.h"

namespace corvel {

// A query for a page of products: of a category, of a promotion, or a search.
struct ProductListParams {
    std::string type;  // "Product" or "ProductsInPromotion"
    std::optional<std::string> parentId{};
    std::optional<std::string> lastFetchedId{};
    std::optional<ObjectListSort> sort{};
    std::optional<std::vector<ProductFilterShort>> filter{};
    std::optional<std::string> promotionId{};
    std::optional<std::string> searchName{};

    // Never fails; reads only "parentId", "lastFetchedId" and "filters".
    static MappingResult<ProductListParams> fromJson(const Json& object);
    Json toJson(const WriteOptions& options = {}) const;
};

}  // namespace corvel
