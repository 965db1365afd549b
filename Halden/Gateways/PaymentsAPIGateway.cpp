/*
 * Starts payments and lists transactions by sending the parameters as a JSON body and reading one
 * record from the answer.
 */
#include "Halden/Gateways/PaymentsAPIGateway.h"

#include "Halden/AnswerReading.h"

namespace halden {

PaymentsAPIGateway::PaymentsAPIGateway(std::shared_ptr<NetworkRequestable> network) : network_(std::move(network)) {}

// Success means that the answer mapped to an InitPaymentResponce; it does not by itself show that
// the payment went through.
rx::Single<corvel::InitPaymentResponce> PaymentsAPIGateway::initPayment(const corvel::InitPaymentParams& params) {
    return recordAnswer<corvel::InitPaymentResponce>(network_->request({.operation = Operation::initPayment, .body = params.encode()}));
}

rx::Single<corvel::GetObjectListResponse<corvel::TransactionModel>> PaymentsAPIGateway::transactions(const corvel::TransactionsListParams& params) {
    return recordAnswer<corvel::GetObjectListResponse<corvel::TransactionModel>>(
        network_->request({.operation = Operation::transactions, .body = params.toJson()}));
}

}  // namespace halden
