/*
 * Reads and writes a new saved filter set through one mapping, so the record's own fields are the
 * JSON that is sent, without a list query envelope.
 */
#include "Corvel/API/APIParams/Product/CreateFilterParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// All three fields are required; a set without any chosen filters is expressed by an empty list.
const auto& createFilterMapping() {
    static const auto declaration = mapping<CreateFilterParams>(         //
        field(&CreateFilterParams::categoryId, "categoryId", required),  //
        field(&CreateFilterParams::name, "name", required),              //
        field(&CreateFilterParams::values, "values", required));
    return declaration;
}

}  // namespace

MappingResult<CreateFilterParams> CreateFilterParams::fromJson(const Json& object) {
    return createFilterMapping().read(object);
}

Json CreateFilterParams::toJson(const WriteOptions& options) const {
    return createFilterMapping().write(*this, options);
}

}  // namespace corvel
