/*
 * Assembles the login screen: dependencies are resolved from the shared container, passed to a new
 * view model, and the view model is given to its controller.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Login/LoginConfigurator.h"

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<LoginViewController, LoginModuleProtocol> LoginConfigurator::configure() {
    const auto viewModel = LoginViewModel::create(resolveDependencies());
    // The same view model drives the controller and is handed out as the module, so events it
    // raises for the screen reach whoever subscribes to the module's outputs.
    return {.controller = LoginViewController::create(viewModel), .module = viewModel};
}

LoginViewModel::Dependencies LoginConfigurator::resolveDependencies() {
    return {.authService = DependencyProvider::resolve<AuthService>(),
            .countryService = DependencyProvider::resolve<CountryService>(),
            .startDataFetcher = DependencyProvider::resolve<StartDataFetcher>()};
}
