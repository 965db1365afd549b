/*
 * Assembles the profile from three container services, account, logout and country, and gives the
 * same view model both to the controller and to the caller as the module. The view model goes in
 * before the controller is returned, so no caller of configure() receives a controller without
 * one.
 */
#include "App/AppLayers/Presentation/Modules/Main/Profile/Profile/ProfileConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<ProfileViewController, ProfileModuleProtocol> ProfileConfigurator::configure() {
    const auto controller = ProfileViewController::create();
    const auto viewModel = ProfileViewModel::create(resolveDependencies());
    controller->setViewModel(viewModel);
    return {.controller = controller, .module = viewModel};
}

ProfileViewModel::Dependencies ProfileConfigurator::resolveDependencies() {
    return {.accountService = DependencyProvider::resolve<AccountService>(),
            .logoutService = DependencyProvider::resolve<LogoutService>(),
            .countryService = DependencyProvider::resolve<CountryService>()};
}
