/*
 * Reads a few flat fields of a product query and writes the whole query as a list query envelope,
 * turning each present criterion into a condition.
 */
#include "Corvel/API/APIParams/Product/ProductListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The member filter is read from the key "filters".
const auto& productListParamsMapping() {
    static const auto declaration =
        mapping<ProductListParams>(field(&ProductListParams::parentId, "parentId", optional),
                                   field(&ProductListParams::lastFetchedId, "lastFetchedId", optional),
                                   field(&ProductListParams::filter, "filters", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductListParams> ProductListParams::fromJson(const Json& object) {
    return productListParamsMapping().read(object);
}

// Absent criteria add no condition, and present ones are combined in a fixed order. With parentId
// "7" and searchName "bolt", the list holds a "=" reference to Category 7, then a "LIKE" on
// "search" with the plain string "bolt". With none set, it is [].
Json ProductListParams::toJson(const WriteOptions&) const {
    std::vector<ObjectListCondition> conditions;
    if (parentId) conditions.push_back(referenceCondition("parentId", *parentId, "Category"));
    if (searchName) {
        conditions.push_back(ObjectListCondition{
            .property = "search", .value = std::vector<Json>{*searchName}, .comparisonOperator = "LIKE"});
    }
    if (promotionId) conditions.push_back(referenceCondition("promotionId", *promotionId, "Promotion"));
    return ListQueryEnvelope(type)
        .sort(sort, false)
        .conditions(conditions)
        .filters(filter)
        .pageQuery(lastFetchedId, "Product")
        .json();
}

}  // namespace corvel
