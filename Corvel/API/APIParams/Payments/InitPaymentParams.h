#pragma once

#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {

// The start of a payment for one order, with the two addresses to which the payment page leads when it ends.
struct InitPaymentParams {
    std::string orderId;
    std::string returnUrl;
    std::string failUrl;

    Json encode() const;
};

}  // namespace corvel
