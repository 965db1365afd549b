/*
 * Builds one request stream out of the separate start-up requests. Each part becomes a single that
 * yields one value, whether it made a request or was skipped for want of tokens, and `fetch`
 * combines them into one answer. Which parts are skipped is decided when `fetch` is called, not
 * when its result is subscribed to.
 */
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"

namespace {

using Part = rx::Single<rx::Unit>;

// A part that has arrived yields one value, so that the combined stream can wait for all of them.
Part arrived(const rx::Completable& request) {
    // A bare completable ends without a value, and combineLatest could then never form its
    // combined value.
    return request.andThen(Part::just(rx::Unit{}));
}

}  // namespace

bool StartDataFetcher::hasStoredTokens() const {
    return dp.authService->dp.kc->authTokens().has_value();
}

rx::Single<rx::Unit> StartDataFetcher::fetch() {
    // The account data is asked for in the client's country, so it waits for the country's answer.
    const Part accountData = fetchAccountData();
    // If the country request fails, the flatMap body never runs and the account data is not
    // requested.
    const Part countryThenAccountData =
        arrived(dp.countryService->fetchCountry()).flatMap([accountData](rx::Unit) { return accountData; });
    const Part contacts = arrived(dp.settingService->fetchContacts());
    const Part globalSettings = arrived(dp.settingService->fetchGlobalSettings());
    const Part accountSettings = fetchAccountSettings();
    const Part favorites =
        hasStoredTokens() ? arrived(dp.favoritesSerice->fetchFavoritesProductsIds()) : Part::just(rx::Unit{});
    // Each of the five parts yields exactly one value, so combineLatest emits once, when the
    // slowest has answered, which is what asSingle needs.
    return rx::combineLatest(countryThenAccountData.asObservable(), contacts.asObservable(),
                             globalSettings.asObservable(), accountSettings.asObservable(), favorites.asObservable())
        .map([](const auto&) { return rx::Unit{}; })
        .asSingle();
}

rx::Single<rx::Unit> StartDataFetcher::fetchAccountSettings() {
    if (!hasStoredTokens()) return Part::just(rx::Unit{});
    return arrived(dp.accountService->fetchAccountSettings());
}

rx::Single<rx::Unit> StartDataFetcher::fetchAccountData() {
    if (!hasStoredTokens()) return Part::just(rx::Unit{});
    // Deferred, because `fetch` builds this part before the country is known; the country is read
    // only on subscription. The lambda copies `dp`, so the services stay alive even if the fetcher
    // is released meanwhile.
    return Part::deferred(
        [dp = dp] { return arrived(dp.accountService->fetchAccount(dp.countryService->countryResponce.value())); });
}
