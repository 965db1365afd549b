/*
 * Reads the paging position of a promotion query and writes it as a list query without conditions.
 */
#include "Corvel/API/APIParams/Promotion/PromotionListParams.h"

#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto& promotionListParamsMapping() {
    static const auto declaration =
        mapping<PromotionListParams>(field(&PromotionListParams::lastFetchedId, "lastFetchedId", optional));
    return declaration;
}

}  // namespace

MappingResult<PromotionListParams> PromotionListParams::fromJson(const Json& object) {
    return promotionListParamsMapping().read(object);
}

// The sort member is not used here: even when it is set, the query carries an empty sort list.
Json PromotionListParams::toJson(const WriteOptions&) const {
    return ListQueryEnvelope("Promotion").emptySort().conditions({}).pageQuery(lastFetchedId, "Promotion").json();
}

}  // namespace corvel
