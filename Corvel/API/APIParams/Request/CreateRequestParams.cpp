/*
 * Encodes a new request as JSON, with the pickup and delivery details side by side in one flat
 * record.
 */
#include "Corvel/API/APIParams/Request/CreateRequestParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// All four members are optional and nothing here checks their combination, so the caller decides
// between office and address.
const auto& createRequestEncoding() {
    static const auto declaration = encoding<CreateRequestParams>(          //
        encoded(&CreateRequestParams::officeId, "officeId"),                //
        encoded(&CreateRequestParams::contractId, "contractId"),            //
        encoded(&CreateRequestParams::deliveryAddress, "deliveryAddress"),  //
        encoded(&CreateRequestParams::deliveryComment, "deliveryComment"));
    return declaration;
}

}  // namespace

Json CreateRequestParams::encode() const {
    return createRequestEncoding().encode(*this);
}

}  // namespace corvel
