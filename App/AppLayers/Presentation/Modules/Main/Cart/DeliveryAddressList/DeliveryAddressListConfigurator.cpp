/*
 * Wires the pickup-office screen: the view model gets the request service and the earlier choice,
 * the controller gets the view model, and the caller sees that same view model only through its
 * module protocol.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/DeliveryAddressList/DeliveryAddressListConfigurator.h"

#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<DeliveryAddressListViewController, DeliveryAddressListModuleProtocol>
DeliveryAddressListConfigurator::configure(std::optional<std::string> chosenOfficeId) {
    const auto controller = DeliveryAddressListViewController::create();
    const auto viewModel =
        DeliveryAddressListViewModel::create(resolveDependencies(), {.chosenOfficeId = std::move(chosenOfficeId)});
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

DeliveryAddressListViewModel::Dependencies DeliveryAddressListConfigurator::resolveDependencies() {
    return {.requestService = DependencyProvider::resolve<RequestService>()};
}
