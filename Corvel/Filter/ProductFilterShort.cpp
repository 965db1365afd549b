/*
 * Reads and writes one chosen filter through one shared declaration.
 */
#include "Corvel/Filter/ProductFilterShort.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Neither field is required, so code that uses a choice has to check both `id` and `values` before
// dereferencing them.
const auto& filterShortMapping() {
    static const auto declaration = mapping<ProductFilterShort>(  //
        field(&ProductFilterShort::id, "id", optional),           //
        field(&ProductFilterShort::values, "values", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductFilterShort> ProductFilterShort::fromJson(const Json& object) {
    return filterShortMapping().read(object);
}

Json ProductFilterShort::toJson(const WriteOptions& options) const {
    return filterShortMapping().write(*this, options);
}

}  // namespace corvel
