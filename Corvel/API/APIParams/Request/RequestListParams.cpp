/*
 * Reads the paging position of a request query and writes the full list query with the caller's
 * conditions.
 */
#include "Corvel/API/APIParams/Request/RequestListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& requestListParamsMapping() {
    static const auto declaration =
        mapping<RequestListParams>(field(&RequestListParams::lastFetchedId, "lastFetchedId", optional));
    return declaration;
}

}  // namespace

MappingResult<RequestListParams> RequestListParams::fromJson(const Json& object) {
    return requestListParamsMapping().read(object);
}

// The envelope is a temporary, but json() is copied into the return value before it is destroyed.
// Without conditions, the key is still sent as [].
Json RequestListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Request")
        .sort(sort, false)
        .conditions(conditions)
        .pageQuery(lastFetchedId, "Request")
        .json();
}

}  // namespace corvel
