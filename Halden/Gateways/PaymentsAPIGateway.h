#pragma once

#include <memory>

#include "Corvel/API/APIParams/Payments/InitPaymentParams.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "Corvel/API/APIResponce/InitPaymentResponce.h"
#include "Corvel/Transaction/TransactionModel.h"
#include "Halden/NetworkRequestable.h"
#include "platform/rx/Single.h"

namespace halden {

// The start of a payment and the customer's transactions. Operations are virtual so that tests can stand in for the server.
class PaymentsAPIGateway {
public:
    explicit PaymentsAPIGateway(std::shared_ptr<NetworkRequestable> network);
    virtual ~PaymentsAPIGateway() = default;

    virtual rx::Single<corvel::InitPaymentResponce> initPayment(const corvel::InitPaymentParams& params);
    virtual rx::Single<corvel::GetObjectListResponse<corvel::TransactionModel>> transactions(const corvel::TransactionsListParams& params);

protected:
    std::shared_ptr<NetworkRequestable> network_;
};

}  // namespace halden
