#pragma once

#include <memory>

#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

class AccountService;
class CartService;
class FavoritesService;
class KeychainService;
class UserDefaultsService;

// Signs the user out on the device. Every caller first checks that tokens are stored, then calls logout(), then
// fires `output.didLogout` once; the root flow answers with sign-in.
class LogoutService {
public:
    struct Output {
        rx::PublishRelay<rx::Unit> didLogout;
    };
    struct Dependencies {
        std::shared_ptr<KeychainService> kc;
        std::shared_ptr<UserDefaultsService> ud;
        std::shared_ptr<AccountService> accountService;
        std::shared_ptr<CartService> cartService;
        std::shared_ptr<FavoritesService> favoritesService;
    };

    static std::shared_ptr<LogoutService> create(Dependencies dp) {
        return std::shared_ptr<LogoutService>(new LogoutService(std::move(dp)));
    }

    // Removes the tokens, clears the store but "firstLaunch" and "globalSetting", and empties the cart, the
    // favourites and the account. Running it twice is harmless.
    void logout();

    const Output output{};
    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit LogoutService(Dependencies dp) : dp(std::move(dp)) {}
};
