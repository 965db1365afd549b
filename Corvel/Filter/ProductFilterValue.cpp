/*
 * Reads and writes one filter value through a declaration shared by both directions.
 */
#include "Corvel/Filter/ProductFilterValue.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// All four members are std::optional in the struct; that `title` and `min` are marked
// strictOptional, unlike `value` and `max`, shows only here.
const auto& filterValueMapping() {
    static const auto declaration = mapping<ProductFilterValue>(     //
        field(&ProductFilterValue::title, "title", strictOptional),  //
        field(&ProductFilterValue::value, "value", optional),        //
        field(&ProductFilterValue::min, "min", strictOptional),      //
        field(&ProductFilterValue::max, "max", optional));
    return declaration;
}

}  // namespace

MappingResult<ProductFilterValue> ProductFilterValue::fromJson(const Json& object) {
    return filterValueMapping().read(object);
}

Json ProductFilterValue::toJson(const WriteOptions& options) const {
    return filterValueMapping().write(*this, options);
}

}  // namespace corvel
