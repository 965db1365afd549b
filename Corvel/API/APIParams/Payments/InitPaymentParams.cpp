/*
 * Encodes the start of a payment as JSON; the record is written only, so it has an encoding and no
 * reading side.
 */
#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

// Built once on first use; a new field of the struct is not sent until it is listed here.
const auto& initPaymentEncoding() {
    static const auto declaration = encoding<InitPaymentParams>(  //
        encoded(&InitPaymentParams::orderId, "orderId"),          //
        encoded(&InitPaymentParams::returnUrl, "returnUrl"),      //
        encoded(&InitPaymentParams::failUrl, "failUrl"));
    return declaration;
}

}  // namespace

Json InitPaymentParams::encode() const {
    return initPaymentEncoding().encode(*this);
}

}  // namespace corvel
