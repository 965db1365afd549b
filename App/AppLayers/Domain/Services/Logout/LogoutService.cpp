#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"

void LogoutService::logout() {
    dp.kc->removeAuthTokens();
    dp.ud->clearAll();
    dp.cartService->cartRelay.accept(std::nullopt);
    dp.favoritesService->favoritesProductsIdsRelay.accept({});
    dp.accountService->reset();
}
