#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"

#include "Corvel/Common/Mapping.h"

namespace corvel {

namespace {

const auto initPaymentEncoding = encoding<InitPaymentParams>(  //
    encoded(&InitPaymentParams::orderId, "orderId"),           //
    encoded(&InitPaymentParams::returnUrl, "returnUrl"),       //
    encoded(&InitPaymentParams::failUrl, "failUrl"));

}  // namespace

Json InitPaymentParams::encode() const {
    return initPaymentEncoding.encode(*this);
}

}  // namespace corvel
