/*
 * Passes the payment parameters unchanged to the gateway and returns the gateway's own answer.
 */
#include "App/AppLayers/Domain/Services/Payments/PaymentsServiceImpl.h"

#include "Halden/Gateways/PaymentsAPIGateway.h"

rx::Single<corvel::InitPaymentResponce> PaymentsServiceImpl::initPayment(const corvel::InitPaymentParams& params) {
    return dp.api->initPayment(params);
}
