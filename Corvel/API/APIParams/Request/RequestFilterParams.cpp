/*
 * Writes the account query as a list query envelope, with an empty sort and optional conditions.
 */
#include "Corvel/API/APIParams/Request/RequestFilterParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"

namespace corvel {

MappingResult<RequestFilterParams> RequestFilterParams::fromJson(const Json&) {
    return RequestFilterParams{.conditions = std::vector<ObjectListCondition>{}};
}

Json RequestFilterParams::toJson(const WriteOptions&) const {
    ListQueryEnvelope envelope("Account");
    envelope.emptySort();
    // Absent conditions leave the key out, whereas an empty list writes [].
    if (conditions) envelope.conditions(*conditions);
    return envelope.json();
}

}  // namespace corvel
