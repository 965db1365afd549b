#include "Corvel/API/APIParams/Request/RateRequestParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto rateRequestEncoding = encoding<RateRequestParams>(  //
    encoded(&RateRequestParams::requestId, "requestId"),       //
    encoded(&RateRequestParams::rating, "rating"),             //
    encoded(&RateRequestParams::comment, "comment"));

}  // namespace

Json RateRequestParams::encode() const {
    return rateRequestEncoding.encode(*this);
}

}  // namespace corvel
