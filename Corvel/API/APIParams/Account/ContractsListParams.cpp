/*
 * Writes the query as a bare "Contract" envelope; having no fields, it ignores its input when
 * read.
 */
#include "Corvel/API/APIParams/Account/ContractsListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"

namespace corvel {

MappingResult<ContractsListParams> ContractsListParams::fromJson(const Json&) {
    return ContractsListParams{};
}

Json ContractsListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Contract").json();
}

}  // namespace corvel
