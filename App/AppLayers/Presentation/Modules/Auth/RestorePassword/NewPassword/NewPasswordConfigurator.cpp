/*
 * Joins a fresh controller and a fresh view model into one module: the controller keeps the view
 * model for its bindings, and the same object goes back to the caller as the protocol it listens
 * to.
 */
#include "App/AppLayers/Presentation/Modules/Auth/RestorePassword/NewPassword/NewPasswordConfigurator.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<NewPasswordViewController, NewPasswordModuleProtocol> NewPasswordConfigurator::configure() {
    const auto controller = NewPasswordViewController::create();
    const auto viewModel = NewPasswordViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

NewPasswordViewModel::Dependencies NewPasswordConfigurator::resolveDependencies() {
    return {.authService = DependencyProvider::resolve<AuthService>()};
}
