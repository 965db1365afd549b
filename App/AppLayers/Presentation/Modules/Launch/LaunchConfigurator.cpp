/*
 * Assembles the launch screen: it resolves the dependencies from the shared container, creates the
 * view model over them, and hands that one view model both to the controller and back to the
 * caller. The controller sends commands to it and shows its bindings, while the caller listens to
 * `finish` on the same object.
 */
#include "App/AppLayers/Presentation/Modules/Launch/LaunchConfigurator.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/Shell/DI/DependencyProvider.h"

ConfiguredModule<LaunchViewController, LaunchModuleProtocol> LaunchConfigurator::configure() {
    const auto viewModel = LaunchViewModel::create(resolveDependencies());
    // `finish` is a publish relay and replays nothing, so the caller has to subscribe to the
    // returned module before the controller's view loads, which is what starts the fetch.
    return {.controller = LaunchViewController::create(viewModel), .module = viewModel};
}

LaunchViewModel::Dependencies LaunchConfigurator::resolveDependencies() {
    // Designated initializers have to follow the order in which Dependencies declares its fields.
    return {.localization = DependencyProvider::resolve<LocalizationService>(),
            .settingService = DependencyProvider::resolve<GlobalSettingsService>(),
            .authService = DependencyProvider::resolve<AuthService>(),
            .countryService = DependencyProvider::resolve<CountryService>(),
            .accountService = DependencyProvider::resolve<AccountService>(),
            .favoritesSerice = DependencyProvider::resolve<FavoritesService>(),
            .startDataFetcher = DependencyProvider::resolve<StartDataFetcher>()};
}
