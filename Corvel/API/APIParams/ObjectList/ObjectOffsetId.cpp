/*
 * Reads and writes the id and type name that mark where the next page starts, through one shared
 * mapping.
 */
#include "Corvel/API/APIParams/ObjectList/ObjectOffsetId.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Both fields are optional, so an offset with an id but no type is still a valid record to this
// mapping.
const auto& offsetIdMapping() {
    static const auto declaration = mapping<ObjectOffsetId>(  //
        field(&ObjectOffsetId::id, "id", optional),        //
        field(&ObjectOffsetId::type, "type", optional));
    return declaration;
}

}  // namespace

MappingResult<ObjectOffsetId> ObjectOffsetId::fromJson(const Json& object) {
    return offsetIdMapping().read(object);
}

Json ObjectOffsetId::toJson(const WriteOptions& options) const {
    return offsetIdMapping().write(*this, options);
}

}  // namespace corvel
