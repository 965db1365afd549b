/*
 * Reads and writes a sort order through one shared mapping, in which both the property and the
 * direction are required.
 */
#include "Corvel/API/APIParams/ObjectList/ObjectListSort.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The direction travels as text from the enumStrings table beside the type, so a new direction
// needs an entry there too.
const auto& sortMapping() {
    static const auto declaration = mapping<ObjectListSort>(            //
        field(&ObjectListSort::property, "property", required),  //
        field(&ObjectListSort::direction, "direction", required));
    return declaration;
}

}  // namespace

MappingResult<ObjectListSort> ObjectListSort::fromJson(const Json& object) {
    return sortMapping().read(object);
}

Json ObjectListSort::toJson(const WriteOptions& options) const {
    return sortMapping().write(*this, options);
}

}  // namespace corvel
