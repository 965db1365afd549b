/*
 * Reads the category from a flat record and writes a list query for filters, with the current
 * choice added when there is one.
 */
#include "Corvel/API/APIParams/Product/FilterProductParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& filterProductParamsMapping() {
    static const auto declaration =
        mapping<FilterProductParams>(field(&FilterProductParams::parentId, "parentId", optional));
    return declaration;
}

}  // namespace

MappingResult<FilterProductParams> FilterProductParams::fromJson(const Json& object) {
    return filterProductParamsMapping().read(object);
}

// The category condition is written even without a parentId, then with an empty id, so the list of
// conditions has exactly one entry.
Json FilterProductParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Filter")
        .emptySort()
        .conditions({referenceCondition("parentId", parentId.value_or(""), "Category")})
        .filters(filter)
        .json();
}

}  // namespace corvel
