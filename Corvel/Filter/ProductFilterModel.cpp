/*
 * Reads and writes the offered and the unavailable filters through one shared declaration.
 */
#include "Corvel/Filter/ProductFilterModel.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// `unavailableFilters` is an optional vector, so a record can hold "no list" apart from "an empty
// list"; `filters` cannot.
const auto& filterModelMapping() {
    static const auto declaration = mapping<ProductFilterModel>(   //
        field(&ProductFilterModel::filters, "filters", required),  //
        field(&ProductFilterModel::unavailableFilters, "unavailableFilters", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductFilterModel> ProductFilterModel::fromJson(const Json& object) {
    return filterModelMapping().read(object);
}

Json ProductFilterModel::toJson(const WriteOptions& options) const {
    return filterModelMapping().write(*this, options);
}

}  // namespace corvel
