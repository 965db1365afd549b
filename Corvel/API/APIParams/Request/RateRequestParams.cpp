/*
 * Encodes the rating of a request as JSON through a declaration built on first use.
 */
#include "Corvel/API/APIParams/Request/RateRequestParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// The rating is encoded as it stands, with no range check; a rating left unset is 0.
const auto& rateRequestEncoding() {
    static const auto declaration = encoding<RateRequestParams>(  //
        encoded(&RateRequestParams::requestId, "requestId"),      //
        encoded(&RateRequestParams::rating, "rating"),            //
        encoded(&RateRequestParams::comment, "comment"));
    return declaration;
}

}  // namespace

Json RateRequestParams::encode() const {
    return rateRequestEncoding().encode(*this);
}

}  // namespace corvel
