#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModelProtocol.h"
#include "platform/rx/DisposeBag.h"

class PaymentsService;

// Pays one order on the supplier's payment page. The payment is started with two return addresses; the page's
// navigations are watched for them, and the first one reached decides the outcome, once.
class PaymentViewModel final : public PaymentViewModelProtocol,
                               public PaymentModuleProtocol,
                               public std::enable_shared_from_this<PaymentViewModel> {
public:
    // Where the payment page sends the customer back; the app never loads these addresses.
    static constexpr const char* defaultReturnHost = "payment.vedra.invalid";

    struct Dependencies {
        std::shared_ptr<PaymentsService> paymentsService;
        // The host of both return addresses.
        std::string returnHost = defaultReturnHost;
    };

    static std::shared_ptr<PaymentViewModel> create(Dependencies dependencies, rx::PublishRelay<std::string> orderId);
    ~PaymentViewModel() override;

    const Commands& commands() const override { return commands_; }
    const Bindings& bindings() const override { return bindings_; }
    const ModuleInput& moduleInput() const override { return moduleInput_; }
    const ModuleOutput& moduleOutput() const override { return moduleOutput_; }

    const Dependencies dp;
    const std::string successURL;
    const std::string failureURL;

    // Success or failure when the address is one of the return addresses (scheme, host and path alike; a query or
    // fragment may follow); none otherwise, also when a return address only appears inside it.
    std::optional<bool> outcome(const std::string& address) const;

protected:
    PaymentViewModel(Dependencies dependencies, rx::PublishRelay<std::string> orderId);

private:
    void bind();
    void initPayment(const std::string& orderId);
    void handleLoadedURL(const std::string& address);
    void fail(rx::Error error);

    const ModuleInput moduleInput_;
    const ModuleOutput moduleOutput_{};
    const Bindings bindings_{};
    const Commands commands_{};
    rx::DisposeBag bag_;
};
