/*
 * Assembles the payment page: the view model gets its service from the container, the controller
 * gets the view model, and the same view model is returned as the module.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentConfigurator.h"

#include "App/AppLayers/Domain/Services/Payments/PaymentsService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<PaymentViewController, PaymentModuleProtocol> PaymentConfigurator::configure() {
    const auto controller = PaymentViewController::create();
    const auto viewModel = PaymentViewModel::create(resolveDependencies(), rx::PublishRelay<std::string>());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

PaymentViewModel::Dependencies PaymentConfigurator::resolveDependencies() {
    // The return host is not set here, so it keeps its default.
    return {.paymentsService = DependencyProvider::resolve<PaymentsService>()};
}
