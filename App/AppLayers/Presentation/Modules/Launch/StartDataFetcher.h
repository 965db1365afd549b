#pragma once

#include <memory>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/Single.h"
#include "platform/rx/Unit.h"

class AccountService;
class AuthService;
class CountryService;
class FavoritesService;
class GlobalSettingsService;

// Loads the data that every later screen relies on: the client's country, the contacts, the global settings and,
// for a signed-in user, the account settings, the account data and the favourite product ids. Keeps no result of
// its own: every answer lands in the relays of the services.
class StartDataFetcher {
public:
    struct Dependencies {
        std::shared_ptr<GlobalSettingsService> settingService;
        // Its keychain service tells whether tokens are stored.
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<CountryService> countryService;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<FavoritesService> favoritesSerice;
    };

    static std::shared_ptr<StartDataFetcher> create(Dependencies dp) {
        return std::shared_ptr<StartDataFetcher>(new StartDataFetcher(std::move(dp)));
    }
    virtual ~StartDataFetcher() = default;

    // Subscribing sends every request at once, except the account data, which goes as soon as the country has
    // answered; one value once all have answered, or the first failure, which ends the others. Without stored
    // tokens the three signed-in parts answer at once without a request.
    virtual rx::Single<rx::Unit> fetch();
    // The account settings into the account service; one value at once without stored tokens.
    virtual rx::Single<rx::Unit> fetchAccountSettings();
    // The account data into the account service, asked for with the country code the country service holds when
    // the request goes (empty without one); one value at once without stored tokens.
    virtual rx::Single<rx::Unit> fetchAccountData();

    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit StartDataFetcher(Dependencies dp) : dp(std::move(dp)) {}

private:
    // Read from the keychain on every call.
    bool hasStoredTokens() const;
};
