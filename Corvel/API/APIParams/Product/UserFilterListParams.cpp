/*
 * Reads the paging position of a saved filter set query and writes the full list query for one
 * category.
 */
#include "Corvel/API/APIParams/Product/UserFilterListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& userFilterListParamsMapping() {
    static const auto declaration =
        mapping<UserFilterListParams>(field(&UserFilterListParams::lastFetchedId, "lastFetchedId", optional));
    return declaration;
}

}  // namespace

MappingResult<UserFilterListParams> UserFilterListParams::fromJson(const Json& object) {
    return userFilterListParamsMapping().read(object);
}

// The filters key is sent as an empty list, not left out. The category condition is written
// unconditionally, and fromJson does not fill categoryId, so the caller must set it.
Json UserFilterListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("UserFilter")
        .sort(sort, false)
        .conditions({referenceCondition("categoryId", categoryId, "Category")})
        .emptyFilters()
        .pageQuery(lastFetchedId, "UserFilter")
        .json();
}

}  // namespace corvel
