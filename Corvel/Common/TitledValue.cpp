/*
 * Reads and writes a title and value pair through one field declaration that both directions
 * share.
 */
#include "Corvel/Common/TitledValue.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const auto& titledValueMapping() {
    static const auto declaration = mapping<TitledValue>(  //
        field(&TitledValue::title, "title", required),     //
        field(&TitledValue::value, "value", required));
    return declaration;
}

}  // namespace

MappingResult<TitledValue> TitledValue::fromJson(const Json& object) {
    return titledValueMapping().read(object);
}

Json TitledValue::toJson(const WriteOptions& options) const {
    return titledValueMapping().write(*this, options);
}

}  // namespace corvel
