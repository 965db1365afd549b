/*
 * Reads a category query from JSON and writes it as a "Category" list envelope with an empty sort
 * and a null page query.
 */
#include "Corvel/API/APIParams/Categories/CategoriesListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& categoriesListParamsMapping() {
    // The member filter travels under the key "filters"; both keys may be absent.
    static const auto declaration =
        mapping<CategoriesListParams>(field(&CategoriesListParams::parentId, "parentId", optional),
                                      field(&CategoriesListParams::filter, "filters", optional));
    return declaration;
}

}  // namespace

MappingResult<CategoriesListParams> CategoriesListParams::fromJson(const Json& object) {
    return categoriesListParamsMapping().read(object);
}

Json CategoriesListParams::toJson(const WriteOptions&) const {
    // The parent condition is written even without a parent, with an empty id in its place.
    return ListQueryEnvelope("Category")
        .emptySort()
        .conditions({referenceCondition("parentId", parentId.value_or(""), "Category")})
        .filters(filter)
        .nullPageQuery()
        .json();
}

}  // namespace corvel
