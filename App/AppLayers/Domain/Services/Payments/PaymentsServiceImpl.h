/*
 * Implements PaymentsService on top of a shared payments gateway, which is handed in through
 * `create` and stays fixed for the object's lifetime.
 */
#pragma once

#include "App/AppLayers/Domain/Services/Payments/PaymentsService.h"
#include "platform/rx/DisposeBag.h"

namespace halden {
class PaymentsAPIGateway;
}

class PaymentsServiceImpl final : public PaymentsService {
public:
    struct Dependencies {
        std::shared_ptr<halden::PaymentsAPIGateway> api;
    };

    /* Uses plain `new` because std::make_shared could not reach the protected constructor. */
    static std::shared_ptr<PaymentsServiceImpl> create(Dependencies dp) {
        return std::shared_ptr<PaymentsServiceImpl>(new PaymentsServiceImpl(std::move(dp)));
    }

    rx::Single<corvel::InitPaymentResponce> initPayment(const corvel::InitPaymentParams& params) override;

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit PaymentsServiceImpl(Dependencies dp) : dp(std::move(dp)) {}
};
