/*
 * Creates the pre-order controller and its view model, resolves the three services the view model
 * needs and joins the pair.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<PreorderDeliveryTypeViewController, PreorderDeliveryTypeModuleProtocol>
PreorderDeliveryTypeConfigurator::configure() {
    const auto controller = PreorderDeliveryTypeViewController::create();
    // Each call makes a fresh input with no office in it, so a choice from an earlier visit is not
    // carried over.
    const auto viewModel = PreorderDeliveryTypeViewModel::create(
        resolveDependencies(), std::make_shared<PreorderDeliveryTypeViewModel::ModuleInput>());
    // Done before returning, so the caller never gets a controller without its view model.
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

PreorderDeliveryTypeViewModel::Dependencies PreorderDeliveryTypeConfigurator::resolveDependencies() {
    return {.requestService = DependencyProvider::resolve<RequestService>(),
            .cartService = DependencyProvider::resolve<CartService>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
