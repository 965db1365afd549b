#pragma once

#include <memory>

#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "platform/rx/Single.h"

namespace halden {
class PaymentsAPIGateway;
}

class PaymentsService {
public:
    virtual ~PaymentsService() = default;

    // The address of the payment page for an order, as `formUrl`.
    virtual rx::Single<corvel::InitPaymentResponce> initPayment(const corvel::InitPaymentParams& params) = 0;
    // The gateway on which the payment screen starts the payment itself.
    virtual const std::shared_ptr<halden::PaymentsAPIGateway>& api() const = 0;
};
