#include "Corvel/API/APIParams/Request/CreateRequestParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto createRequestEncoding = encoding<CreateRequestParams>(       //
    encoded(&CreateRequestParams::officeId, "officeId"),                //
    encoded(&CreateRequestParams::contractId, "contractId"),            //
    encoded(&CreateRequestParams::deliveryAddress, "deliveryAddress"),  //
    encoded(&CreateRequestParams::deliveryComment, "deliveryComment"));

}  // namespace

Json CreateRequestParams::encode() const {
    return createRequestEncoding.encode(*this);
}

}  // namespace corvel
