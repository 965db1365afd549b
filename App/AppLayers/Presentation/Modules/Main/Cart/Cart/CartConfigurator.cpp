/*
 * Creates the cart controller and its view model, joins them and returns both, the view model
 * serving as the module the coordinator talks to.
 */
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<CartViewController, CartModuleProtocol> CartConfigurator::configure() {
    const auto controller = CartViewController::create();
    const auto viewModel = CartViewModel::create(resolveDependencies());
    // Must come before loadViewIfNeeded: viewDidLoad stops the program when no view model is set.
    controller->setViewModel(viewModel);
    controller->loadViewIfNeeded();
    return {.controller = controller, .module = viewModel};
}

CartViewModel::Dependencies CartConfigurator::resolveDependencies() {
    return {.cartService = DependencyProvider::resolve<CartService>(),
            .accountService = DependencyProvider::resolve<AccountService>()};
}
