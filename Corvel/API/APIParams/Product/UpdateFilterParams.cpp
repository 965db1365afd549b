/*
 * Reads and writes a change to a saved filter set through one mapping, with the current name and
 * the new name kept as separate keys.
 */
#include "Corvel/API/APIParams/Product/UpdateFilterParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Only newName is optional. The values are required, so a change that merely renames the set must
// still carry its choice of filters.
const auto& updateFilterMapping() {
    static const auto declaration = mapping<UpdateFilterParams>(         //
        field(&UpdateFilterParams::name, "name", required),              //
        field(&UpdateFilterParams::categoryId, "categoryId", required),  //
        field(&UpdateFilterParams::newName, "newName", optional),        //
        field(&UpdateFilterParams::values, "values", required));
    return declaration;
}

}  // namespace

MappingResult<UpdateFilterParams> UpdateFilterParams::fromJson(const Json& object) {
    return updateFilterMapping().read(object);
}

Json UpdateFilterParams::toJson(const WriteOptions& options) const {
    return updateFilterMapping().write(*this, options);
}

}  // namespace corvel
