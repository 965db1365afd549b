/*
 * Reads and writes the page offset of a list query through one shared mapping, with the nested
 * offset id handled as a single optional field.
 */
#include "Corvel/API/APIParams/ObjectList/ObjectListPageQuery.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const auto& pageQueryMapping() {
    static const auto declaration = mapping<ObjectListPageQuery>(  //
        field(&ObjectListPageQuery::offsetId, "offsetId", optional));
    return declaration;
}

}  // namespace

MappingResult<ObjectListPageQuery> ObjectListPageQuery::fromJson(const Json& object) {
    return pageQueryMapping().read(object);
}

Json ObjectListPageQuery::toJson(const WriteOptions& options) const {
    return pageQueryMapping().write(*this, options);
}

}  // namespace corvel
