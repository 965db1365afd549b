/*
 * Reads and writes the name and category of the filter set to delete, through one mapping shared
 * by both directions.
 */
#include "Corvel/API/APIParams/Product/DeleteSetUserFilterParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Both fields are required because together they name the set; the name alone would not say which
// category is meant.
const auto& deleteFilterMapping() {
    static const auto declaration = mapping<DeleteSetUserFilterParams>(  //
        field(&DeleteSetUserFilterParams::name, "name", required),       //
        field(&DeleteSetUserFilterParams::categoryId, "categoryId", required));
    return declaration;
}

}  // namespace

MappingResult<DeleteSetUserFilterParams> DeleteSetUserFilterParams::fromJson(const Json& object) {
    return deleteFilterMapping().read(object);
}

Json DeleteSetUserFilterParams::toJson(const WriteOptions& options) const {
    return deleteFilterMapping().write(*this, options);
}

}  // namespace corvel
