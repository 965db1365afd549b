#pragma once

#include <memory>

#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "platform/rx/Single.h"

class PaymentsService {
public:
    virtual ~PaymentsService() = default;

    // The address of the payment page for an order, as `formUrl`.
    virtual rx::Single<corvel::InitPaymentResponce> initPayment(const corvel::InitPaymentParams& params) = 0;
};
