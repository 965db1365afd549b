/*
 * Creates the registration controller and view model, joins them, and returns the controller with
 * the view model as its module.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Registration/RegistrationConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<RegistrationViewController, RegistrationModuleProtocol> RegistrationConfigurator::configure() {
    const auto controller = RegistrationViewController::create();
    const auto viewModel = RegistrationViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    // The module is the same object the controller holds, so its outputs come from the form on
    // screen.
    return {.controller = controller, .module = viewModel};
}

RegistrationViewModel::Dependencies RegistrationConfigurator::resolveDependencies() {
    // Resolved on each call, so a new form asks the container again.
    return {.authService = DependencyProvider::resolve<AuthService>(),
            .settings = DependencyProvider::resolve<GlobalSettingsService>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .globalSettingsService = DependencyProvider::resolve<GlobalSettingsService>()};
}
