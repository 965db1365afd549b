/*
 * Adds the recipe for the start-up loader to the container. The recipe runs when a
 * StartDataFetcher is resolved, not when it is registered, so the five services it requires may be
 * registered after this call.
 */
#include "App/AppLayers/Presentation/Modules/Launch/LaunchRegistrations.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"

using di::Resolver;
using di::Scope;

void registerLaunch(di::Container& container) {
    container.add<StartDataFetcher>(
        [](Resolver& r) {
            // The values are positional and follow the field order of Dependencies.
            return StartDataFetcher::create(StartDataFetcher::Dependencies{
                r.require<GlobalSettingsService>(), r.require<AuthService>(), r.require<CountryService>(),
                r.require<AccountService>(), r.require<FavoritesService>()});
        },
        Scope::transient);
}
