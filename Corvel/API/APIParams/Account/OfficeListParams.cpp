/*
 * Reads an office query from JSON and writes it as an "Office" list envelope. The two directions
 * are not symmetric: only lastFetchedId is read, while sort and conditions are written too, so
 * those must be set in code.
 */
#include "Corvel/API/APIParams/Account/OfficeListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& officeListParamsMapping() {
    // Marked optional, so a query without this key is still accepted.
    static const auto declaration =
        mapping<OfficeListParams>(field(&OfficeListParams::lastFetchedId, "lastFetchedId", optional));
    return declaration;
}

}  // namespace

MappingResult<OfficeListParams> OfficeListParams::fromJson(const Json& object) {
    return officeListParamsMapping().read(object);
}

Json OfficeListParams::toJson(const WriteOptions&) const {
    // The server pages offices by the offset type "Request".
    return ListQueryEnvelope("Office")
        .sort(sort, true)
        .conditions(conditions)
        .pageQuery(lastFetchedId, "Request")
        .json();
}

}  // namespace corvel
