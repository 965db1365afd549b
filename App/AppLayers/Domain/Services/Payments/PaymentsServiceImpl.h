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

    explicit PaymentsServiceImpl(Dependencies dp) : dp(std::move(dp)) {}

    rx::Single<corvel::InitPaymentResponce> initPayment(const corvel::InitPaymentParams& params) override;

    const Dependencies dp;
    rx::DisposeBag bag;
};
