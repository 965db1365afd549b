/*
 * Maps Region to and from JSON with one table of two required strings.
 */
#include "Corvel/Account/Region.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& regionMapping() {
    static const auto declaration = mapping<Region>(  //
        field(&Region::id, "id", required),           //
        field(&Region::title, "title", required));
    return declaration;
}

}  // namespace

// The record codec calls this for a Region nested in another record.
MappingResult<Region> Region::fromJson(const Json& object) {
    return regionMapping().read(object);
}

Json Region::toJson(const WriteOptions& options) const {
    return regionMapping().write(*this, options);
}

}  // namespace corvel
